// The level tool's readable sources over any bytes: a source either compiles
// into a level record or is refused with messages naming its lines, and
// never both.

#include "fuzz_target.h"
#include "tools/levels/level_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    vorpel::levels::LevelRecord level;
    std::vector<std::string> errors;
    const bool compiled =
        vorpel::levels::compile_level_source(vorpel::fuzz::bytes_of(data, size), "level.txt", level, errors);
    if (compiled != errors.empty()) __builtin_trap();
    return 0;
}
