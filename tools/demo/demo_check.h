#pragma once
// Checking a recording: the demo played on the level file under many seeds.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vorpel::demo {

struct Report {
    int seeds = 0;
    int runs_losing_a_life = 0;
    int lives_lost = 0;
    int lost_on_level[6] = {};
    int game_overs = 0;
    int cleared_early = 0;
    int incomplete = 0;               // runs that did not play all six blocks
    std::map<std::string, int> seen;  // mechanic -> runs that showed it
    std::string text() const;
};

// The game's files a demo is played with; the tools play on private copies,
// so that playing never writes beside the real files.
inline const std::vector<std::string> RECORDING_FILES = {"default.pcx", "default.txt", "demo.txt"};

// Plays dir/demo.txt on dir/default.txt with the seeds first_seed ..
// first_seed + seeds - 1.
Report check_recording(const std::filesystem::path& dir, int seeds, int first_seed);

}  // namespace vorpel::demo
