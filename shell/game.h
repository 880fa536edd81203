#pragma once
// Everything the main flow works with: the machine, the sprite banks and the
// game-wide state.

#include "assets/sprite_banks.h"
#include "display/machine.h"
#include "shell/game_state.h"

namespace vorpel {

struct Game {
    explicit Game(Machine& m) : machine(m) {}
    Machine& machine;
    SpriteBanks banks;
    GameState state;
};

}  // namespace vorpel
