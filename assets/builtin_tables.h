#pragma once
// The game's built-in tables, held as constant data. Every slot that a table
// does not fill holds 0 (or the empty string), and every access is checked.
// Directions index as dx + 1 and dy + 1, each axis -1, 0 or 1 plus one:
// left [0][1], right [2][1], up [1][0], down [1][2].

#include <string>

#include "runtime/int16.h"
#include "runtime/table.h"

namespace vorpel {

// Pixel values 241..255 of sheet runs -> attributes (slots 15 and 16 stay 0).
extern const Table<Int16, 17> pcx_colour_map;

// Character code -> glyph number of the bitmap and vector fonts (slot 256 stays 0).
extern const Table<Int16, 257> glyph_of_char;

// death_frames[step] -> slot of death_sprites, steps 0..24 of the dying player.
extern const Table<Int16, 26> death_frames;

// eaten_frames[t] -> slot of death_sprites for an eaten chaser, t counting
// down from 13 to 1 (slot 0 is never shown).
extern const Table<Int16, 15> eaten_frames;

// gate_next[phase] -> the gate's next phase.
extern const Table<Int16, 3> gate_next;

// A walker's frames: [anim][dx + 1][dy + 1][look] -> sprite slot, anim the
// walk step 0..7, look 0..2. Standing still and diagonals give slot 0.
using WalkFrames = Table<Table<Table<Table<Int16, 4>, 4>, 4>, 9>;

// player_frames[anim][dx + 1][dy + 1][look] -> slot of player_sprites.
extern const WalkFrames player_frames;

// chaser_frames[anim][dx + 1][dy + 1][look] -> slot of enemy_sprites.
extern const WalkFrames chaser_frames;

// roamer_frames[anim][dx + 1][dy + 1] -> slot of heading_sprites.
extern const Table<Table<Table<Int16, 4>, 4>, 9> roamer_frames;

// dir_dx[dir], dir_dy[dir] -> the step of direction dir: 0 left, 1 up,
// 2 down, 3 right, 4 none.
extern const Table<Int16, 5> dir_dx;
extern const Table<Int16, 5> dir_dy;

// edge_probes[dx + 1][dy + 1][k] -> k 0..3 = x0 y0 x1 y1: the two points
// of the leading edge that a mover tests before it steps that way.
extern const Table<Table<Table<Int16, 5>, 4>, 4> edge_probes;

// take_probe[dx + 1][dy + 1][k] -> k 0..1 = x y: the point ahead of the
// player where it picks up what lies there.
extern const Table<Table<Table<Int16, 3>, 4>, 4> take_probe;

// vector_glyphs[glyph] -> the turtle string that draws the glyph on the
// credits screen (glyph numbers as in glyph_of_char; 49, the space, is empty).
extern const Table<std::string, 51> vector_glyphs;

// path_x[p], path_y[p], path_angle[p] -> x offset, y offset and angle at
// position p = 0..169 of the wavy path.
extern const Table<Int16, 171> path_x;
extern const Table<Int16, 171> path_y;
extern const Table<Int16, 171> path_angle;

}  // namespace vorpel
