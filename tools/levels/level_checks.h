#pragma once
// The checks of a level file: the game's rules for every level it plays
// (gameplay/level_rules.h), and beside them what a level needs to be
// finishable and to look as meant.

#include <string>
#include <vector>

#include "level_file/level_record.h"

namespace vorpel::levels {

// Every problem of one level, numbered `level` from 1: first those the game
// refuses the level for (titles the intro screen cannot show, actor counts
// the table cannot hold, cell codes a level file may not hold, seam copies
// that differ from their columns, no start in level 1, cells outside rows
// 5..24 that anyone can reach from the level's start and home), then those
// it plays through: characters the font cannot draw, bonus lives below 0,
// open cells outside rows 5..24 that nobody reaches, no start in a later
// level, no home, a second start, home or gate, doors out of a horizontal
// corridor, a home the enemies cannot leave, and items the player cannot
// reach.
std::vector<LevelProblem> check_level(const LevelRecord& level, int number);

// One line of the tool's report: "PATH: level 3 row 4: ...", marked where
// the game refuses the level for the problem.
std::string report_line(const std::string& path, const LevelProblem& p);

// Reads a whole level file and checks each of its levels.
std::vector<LevelProblem> check_level_file(const std::string& bytes, const std::string& name);

}  // namespace vorpel::levels
