#pragma once
// Loading a level into play, and the gate's clock. A level record is two
// title lines, four numbers (bonus lives, chasers, roamers, power period) and
// 30 rows of 34 cell codes (level_file/level_record.h); the maze wraps
// horizontally with a period of 32 columns, so columns 0 and 33 repeat
// columns 32 and 1.

#include "gameplay/play_state.h"
#include "runtime/value_reader.h"

namespace vorpel {

// Reads the next level record, the level numbered `number` from 1, from the
// open level file into the maze and the level values. The whole record is
// read first: a file that ends early or a value that is not a whole number,
// and then any break of the rules of gameplay/level_rules.h, refuses the
// level with a short message naming it and the fault, before anything of the
// record is played. A level without a start cell leaves the player where it
// stands, moving on, and one without a home keeps the enemies' last home;
// `game_begins` says that no level came before in this game, so a level
// without a start cell cannot be played.
void load_level(ValueReader& level_file, int number, PlayState& s, bool game_begins);

// The gate's clock, once per frame: every 76 frames it flips between closed
// and open for the enemies, with its copy at the seam.
void tick_gate(PlayState& s);

}  // namespace vorpel
