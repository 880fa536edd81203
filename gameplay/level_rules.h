#pragma once
// The rules a level must meet to be played: the game refuses a level that
// breaks one when it loads it, and the level tool reports the same problems
// in the same words, beside its own checks of style and of whether every item
// can be taken (tools/levels/level_checks.h). docs/choices.md says which
// faults are the game's and why.

#include <vector>

#include "gameplay/level_reach.h"
#include "gameplay/level_record.h"

namespace vorpel {

// Every problem that keeps the game from playing level `number` (from 1),
// each with its brief for the message box: a title or subtitle wider than
// the intro screen, actor counts the table cannot hold, a code a level file
// may not hold, a seam copy that differs from its column, no start cell, no
// home for the level's enemies, and a cell outside rows 5..24 that the player
// or the enemies can get to.
std::vector<LevelProblem> playability_problems(const LevelRecord& level, int number);

// Every playfield cell that the player or the enemies could ever stand on:
// what is joined to a start cell, or to a home when the level has enemies,
// by anything but walls.
Reach open_reach(const LevelRecord& level);

}  // namespace vorpel
