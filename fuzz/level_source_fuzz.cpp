// The level tool's readable sources over any bytes: a source either compiles
// into a level record or is refused with messages naming its lines, and
// never both. A compiled level that passes the tool's checks, as `build`
// would write it, is what the game reads back.

#include "fuzz_target.h"
#include "level_file/level_reader.h"
#include "level_file/level_writer.h"
#include "tools/levels/level_checks.h"
#include "tools/levels/level_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    vorpel::LevelRecord level;
    std::vector<std::string> errors;
    const bool compiled =
        vorpel::levels::compile_level_source(vorpel::fuzz::bytes_of(data, size), "level.txt", level, errors);
    if (compiled != errors.empty()) __builtin_trap();
    if (compiled && vorpel::levels::check_level(level, 1).empty()) {
        // The game refuses nothing that passes the checks; a refusal is a
        // GameError and so a fault here.
        vorpel::ValueReader in(vorpel::format_level_file({level}), "default.txt");
        vorpel::read_level_count(in);
        if (vorpel::read_level_record(in, 1) != level) __builtin_trap();
    }
    return 0;
}
