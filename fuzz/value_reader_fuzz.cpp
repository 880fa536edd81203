// The reader of the game's text files over any bytes. The first byte picks
// the order of numbers, whole numbers and texts, so that every field can
// follow every other; running out is error 62, a bad number error 13.

#include "fuzz_target.h"
#include "runtime/game_error.h"
#include "runtime/value_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned pattern = data[0];
    vorpel::ValueReader in(vorpel::fuzz::bytes_of(data + 1, size - 1), "values.txt");
    try {
        for (unsigned i = 0; !in.at_end(); ++i) {
            const int before = in.line();
            switch ((pattern >> (2 * (i % 4))) & 3) {
                case 0: in.read_int16(); break;
                case 1: in.read_text(); break;
                case 2: in.read_number_token(); break;
                default: {
                    long value = 0;
                    vorpel::parse_whole_number(in.read_number_token(), value);
                }
            }
            // Lines are only ever passed, never gone back over.
            if (in.line() < before) __builtin_trap();
        }
    } catch (const vorpel::GameError&) {}
    return 0;
}
