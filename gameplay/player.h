#pragma once
// The player: it runs on at 4 pixels per frame and turns when the wished
// direction fits; it stops at walls, crosses swing doors (which turn over
// behind it), takes items and arrows, and wraps around the seam.
// Positions are in the player frame: a player standing on cell (col, row)
// has x = 16 * col - 24, y = 16 * row - 24.

#include "gameplay/play_state.h"

namespace vorpel {

// The whole step of one frame: push, remember, turn, step, then
// check_player_step, tick_door and player_cell_effects.
void move_player(PlayState& s);

// How many of the two leading corners, moved one step in the wished
// direction, lie on cells open for turning (only 2 lets the turn happen).
int probe_turn(PlayState& s);

// After the step: starts a door crossing, or undoes a step into a wall.
void check_player_step(PlayState& s);

// Advances a turning door by one frame and rewrites its cells.
void tick_door(PlayState& s);

// Takes what lies under the take probe: items, arrows, power items.
void player_cell_effects(PlayState& s);

// The horizontal wrap: x stays within -16 .. 496.
void wrap_player(PlayState& s);

// The maze cell under a probe point of the player frame.
Int16& cell_at(PlayState& s, int qx, int qy);

// Whether a probe point of the player frame lies on the grid, columns 0..34
// and rows 0..30.
bool probe_in_grid(int qx, int qy);

}  // namespace vorpel
