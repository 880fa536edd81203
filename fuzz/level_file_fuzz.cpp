// The level file over any bytes, read as the game reads it: the level count,
// then one level record after another until the file runs out or a record is
// refused. Every refusal is a GameError with a message for the player. The
// level tool's checking reader takes the same bytes: every record the game
// reads whole, the check reads the same, as readable.

#include "fuzz_target.h"
#include "gameplay/level.h"
#include "level_file/level_file_reader.h"
#include "level_file/level_reader.h"
#include "runtime/game_error.h"

namespace {
// More records than a level file of our size limit can hold.
constexpr int MOST_LEVELS = 64;

void play(const std::string& bytes) {
    vorpel::ValueReader in(bytes, "levels.txt");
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
}

// The records the game reads whole, before the first it refuses.
std::vector<vorpel::LevelRecord> records_read(const std::string& bytes) {
    std::vector<vorpel::LevelRecord> records;
    vorpel::ValueReader in(bytes, "levels.txt");
    try {
        vorpel::read_level_count(in);
        for (int number = 1; number <= MOST_LEVELS && !in.at_end(); ++number)
            records.push_back(vorpel::read_level_record(in, number));
    } catch (const vorpel::GameError&) {}
    return records;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string bytes = vorpel::fuzz::bytes_of(data, size);
    play(bytes);
    const std::vector<vorpel::LevelRecord> game = records_read(bytes);
    std::vector<vorpel::LevelProblem> problems;
    const vorpel::LevelFile checked = vorpel::read_level_file(bytes, "levels.txt", problems);
    // The check stops at the count the file gives; the game reads on.
    for (std::size_t i = 0; i < game.size() && i < checked.levels.size(); ++i)
        if (!checked.levels[i].readable || checked.levels[i].record != game[i]) __builtin_trap();
    return 0;
}
