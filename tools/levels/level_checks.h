#pragma once
// The checks of a level file: what the game needs of every level to load and
// play it, and what a level needs to be finishable.

#include <string>
#include <vector>

#include "tools/levels/level_record.h"

namespace vorpel::levels {

// Every problem of one level, numbered `level` from 1: titles the intro
// screen cannot show, actor counts the table cannot hold, cell codes a level
// file may not hold, seam copies that differ from their columns, start, home
// and gate cells, doors out of a horizontal corridor, open cells outside rows
// 5..24, a home the enemies cannot leave, and items the player cannot reach.
std::vector<Problem> check_level(const LevelRecord& level, int number);

// Reads a whole level file and checks each of its levels.
std::vector<Problem> check_level_file(const std::string& bytes, const std::string& name);

}  // namespace vorpel::levels
