#pragma once
// Making the attract demo's recording: a planner that plays the real game
// headless in several worlds at once (the same moves under different random
// seeds) and chooses, each time the player stands on a cell, the direction
// that keeps it away from the chasers in every world while it takes items,
// crosses doors, takes arrows and power items and eats chasers. It never
// takes the last item of a level, so no block clears its level early.

#include <filesystem>
#include <string>
#include <vector>

namespace vorpel::demo {

struct PlanOptions {
    int worlds = 24;   // the seeds the moves are tried against
    int horizon = 48;  // frames looked ahead for each choice
    double first_seed = 1000.0;
    bool verbose = false;
};

// Plans six blocks of 300 moves on the first six levels of the level file in
// `dir` (which holds default.pcx and default.txt) and returns the 1800 moves.
std::vector<int> plan_recording(const std::filesystem::path& dir, const PlanOptions& options);

// The recording as "demo.txt" holds it: one block of 300 moves per line
// group, comma-separated, CR LF line ends.
std::string format_recording(const std::vector<int>& moves);

}  // namespace vorpel::demo
