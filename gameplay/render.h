#pragma once
// Drawing a play frame around the player, who always stands at screen
// (152, 92) while the maze scrolls under it: the maze window, the player or
// its death animation, the actors and the eaten markers.

#include "assets/sprite_banks.h"
#include "gameplay/play_state.h"
#include "video/display.h"

namespace vorpel {

// The maze window: 11 x 11 cells around the player, plus the door tops that
// reach up into it from the row below.
void draw_maze(Display& display, const SpriteBanks& banks, const PlayState& s);

// One maze cell of code `c` whose top-left corner is at screen (x, y), as
// the maze window draws it: a tile by XOR, or a door's bottom piece by copy
// and its top piece by XOR, reaching up into the cell above (a door's pieces
// also stand a little to the side). Drawn top row first, so that a door's top
// lands on the cell above it. The level editor draws whole mazes with it.
enum class CellPieces { all, no_tops, tops_only };
void draw_maze_cell(Display& display, const SpriteBanks& banks, int c, int x, int y, CellPieces pieces);

// The player's sprite for its heading, walk step and look.
void draw_player(Display& display, const SpriteBanks& banks, const PlayState& s);

// One step of the death animation (step death_frame).
void draw_death(Display& display, const SpriteBanks& banks, const PlayState& s);

// Every actor near the view and every eaten marker, counting the markers down.
void draw_actors(Display& display, const SpriteBanks& banks, PlayState& s);

// The shared walk cycle: 0..7.
void tick_anim(PlayState& s);

}  // namespace vorpel
