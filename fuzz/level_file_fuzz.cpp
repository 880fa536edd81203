// The level file over any bytes, read as the game reads it: the level count,
// then one level record after another until the file runs out or a record is
// refused. Every refusal is a GameError with a message for the player.

#include "fuzz_target.h"
#include "gameplay/level.h"
#include "runtime/game_error.h"

namespace {
// More records than a level file of our size limit can hold.
constexpr int MOST_LEVELS = 64;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    vorpel::ValueReader in(vorpel::fuzz::bytes_of(data, size), "levels.txt");
    try {
        in.read_int16();  // the count; the game reads on whatever it says
        // One game's state: a level without a start or a home plays on with
        // what the level before it left.
        vorpel::PlayState s;
        for (int number = 1; number <= MOST_LEVELS && !in.at_end(); ++number) {
            // As start_level prepares each level.
            s.gate_col = 0;
            s.items_left = 0;
            load_level(in, number, s, number == 1);
        }
    } catch (const vorpel::GameError&) {}
    return 0;
}
