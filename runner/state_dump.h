#pragma once

#include <string>

#include "shell/game.h"

namespace vorpel {

// The game state as JSON: every game-wide value under its own name (tables
// as arrays, the maze as maze[col][row]), the entry point the flow is in and
// the 16 palette entries.
std::string dump_state_json(const Game& game);

}  // namespace vorpel
