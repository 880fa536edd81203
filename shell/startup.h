#pragma once

#include "shell/game.h"
#include "shell/main_flow.h"

namespace vorpel {

// The start-up steps, once per run, in their fixed order: seed the game's
// random sequence, (the built-in tables are constant data), open the
// display, load and cut the sprite sheet, set the start-up palette.
void start_up(Game& game, const StartOptions& options);

}  // namespace vorpel
