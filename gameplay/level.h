#pragma once
// The level file and the maze grid. A level record is two title lines, four
// numbers (bonus lives, chasers, roamers, power period) and 30 rows of 34
// cell codes; the maze wraps horizontally with a period of 32 columns, so
// columns 0 and 33 repeat columns 32 and 1.

#include "gameplay/play_state.h"
#include "runtime/value_reader.h"

namespace vorpel {

// Reads the next level record, the level numbered `number` from 1, from the
// open level file into the maze and the level values. A record the game
// cannot play (the file ends early, a value that is not a whole number, a
// cell code without a picture or rule, more actors than the table holds, a
// title too wide for the intro screen) is refused with a short message
// naming the level and the place.
void load_level(ValueReader& level_file, int number, PlayState& s);

// The gate's clock, once per frame: every 76 frames it flips between closed
// and open for the enemies, with its copy at the seam.
void tick_gate(PlayState& s);

}  // namespace vorpel
