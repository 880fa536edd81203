// The headless runner's scripts over any bytes: a script is either parsed
// whole or refused with a ScriptError naming its line.

#include "fuzz_target.h"
#include "runner/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    try {
        const std::vector<vorpel::ScriptCommand> commands = vorpel::parse_script(vorpel::fuzz::bytes_of(data, size));
        for (const vorpel::ScriptCommand& c : commands) {
            if (c.line < 1) __builtin_trap();
            if (c.kind == vorpel::ScriptCommand::wait && c.count < 0) __builtin_trap();
            if (c.kind == vorpel::ScriptCommand::key && c.pressed == vorpel::Key{}) __builtin_trap();
        }
    } catch (const vorpel::ScriptError&) {}
    return 0;
}
