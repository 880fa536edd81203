#pragma once
// The key handlers of a game, which the machine runs at its step boundaries
// while their events are enabled.

#include "shell/game.h"

namespace vorpel {

// Each arrow sets the wished direction, in steps of 4 pixels; the player
// takes it at the first place where it fits.
void on_key_up(GameState& s);     // (0, -4)
void on_key_left(GameState& s);   // (-4, 0)
void on_key_right(GameState& s);  // (4, 0)
void on_key_down(GameState& s);   // (0, 4)
// F8 leaves the game for the menu; in the demo it is an ordinary key.
void on_key_f8(GameState& s);

// Installs the five handlers for the game's state.
void install_game_handlers(Game& game);

}  // namespace vorpel
