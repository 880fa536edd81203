#pragma once

#include <string>

#include "shell/game.h"

namespace vorpel {

// The game state as JSON: every field that for_each_field names, under its
// own name and in its order (tables as arrays, the maze as maze[col][row]
// with one column a line, flags as 0 and 1, the random generator's state as
// {"state", "inc"}), and after the entry point the 16 palette entries.
std::string dump_state_json(const Game& game);

}  // namespace vorpel
