#pragma once
// The cells of a level file: the grid's size and the codes a cell holds. The
// game, the level tools and the level file's reader and writer all speak of
// cells through these names; the rules of play over them are the game's own
// (gameplay/maze_cells.h).

#include "assets/wall_tiles.h"

namespace vorpel {

// --- the grid -------------------------------------------------------------
// A level file holds 30 rows of 34 codes: the playfield's columns 1..32 and,
// beside them, a copy of each edge column, so that a look one step past the
// seam finds the cell on the other side.
constexpr int MAP_ROWS = 30;
constexpr int FILE_COLUMNS = 34;
constexpr int FIRST_COLUMN = 1;
constexpr int LAST_COLUMN = 32;
constexpr int LEFT_COPY_COLUMN = 0;                  // holds column 32's code
constexpr int RIGHT_COPY_COLUMN = FILE_COLUMNS - 1;  // holds column 1's code
// The maze runs around: column 32 and column 1 are neighbours.
constexpr int WRAP_COLUMNS = LAST_COLUMN - FIRST_COLUMN + 1;

// The playfield column a column just past either edge stands for.
constexpr int wrap_column(int col) {
    return col > LAST_COLUMN ? col - WRAP_COLUMNS : col < FIRST_COLUMN ? col + WRAP_COLUMNS : col;
}

// --- the cell codes -------------------------------------------------------
namespace code {
constexpr int DOOR_TURNING_LEFT_HALF = -109;  // play only, while a door turns
constexpr int DOOR_TURNING_RIGHT_HALF = -10;  // play only, while a door turns
constexpr int HOME_WITH_ITEM = -8;            // file only: becomes ITEM at load
constexpr int TAKEN_ITEM = -7;                // play only: a roamer may put the item back
// A door at rest is the pair (DOOR_OPEN_FROM_LEFT, DOOR_CLOSED_RIGHT_HALF),
// which the player crosses moving right, or (DOOR_CLOSED_LEFT_HALF,
// DOOR_OPEN_FROM_RIGHT), crossed moving left; a crossing turns it into the
// other pair.
constexpr int DOOR_OPEN_FROM_RIGHT = -6;
constexpr int DOOR_OPEN_FROM_LEFT = -5;
constexpr int START_RIGHT = -4;  // the player's start, facing right
constexpr int START_DOWN = -3;
constexpr int START_UP = -2;
constexpr int START_LEFT = -1;
constexpr int FLOOR = 0;
constexpr int FLOOR_TOO = 1;  // plain floor as well
constexpr int HOME = 2;       // floor where the enemies start and come back to
constexpr int POWER = 3;
constexpr int ITEM = 4;
// Items with an arrow: one way in, and a push that way when taken.
constexpr int ARROW_RIGHT = 5;
constexpr int ARROW_LEFT = 6;
constexpr int ARROW_DOWN = 7;
constexpr int ARROW_UP = 8;
// The gate flips between these two; a 9 written in a level file stays a
// passage for the enemies only, for good.
constexpr int GATE_OPEN = 9;
constexpr int ACTOR_PASSAGE = GATE_OPEN;
constexpr int GATE_CLOSED = 10;
// Walls: the code is the tile_sprites slot of the wall's picture, the three
// styles of 15 tiles and then the extra walls of assets/wall_tiles.h.
constexpr int FIRST_WALL = 11;
constexpr int LAST_WALL = 64;
constexpr int DOOR_CLOSED_RIGHT_HALF = 98;
constexpr int DOOR_CLOSED_LEFT_HALF = 99;
}  // namespace code

static_assert(code::FIRST_WALL + WALL_STYLES * WALL_TILES_PER_STYLE == PIPE_CROSS, "the extra walls follow the styles");
static_assert(code::LAST_WALL == STONE_CRACKED, "the last extra wall is the last wall code");

// --- what a level file holds ---------------------------------------------
// The codes a level file may hold; the rest arise in play only, or have no
// picture and no rule.
constexpr bool valid_level_code(int c) {
    return c == code::HOME_WITH_ITEM || c == code::DOOR_OPEN_FROM_RIGHT || c == code::DOOR_OPEN_FROM_LEFT ||
           (c >= code::START_RIGHT && c <= code::LAST_WALL) || c == code::DOOR_CLOSED_RIGHT_HALF ||
           c == code::DOOR_CLOSED_LEFT_HALF;
}
constexpr bool is_wall(int c) { return c >= code::FIRST_WALL && c <= code::LAST_WALL; }
constexpr bool is_start(int c) { return c >= code::START_RIGHT && c <= code::START_LEFT; }
constexpr bool is_home(int c) { return c == code::HOME || c == code::HOME_WITH_ITEM; }
// The two halves of both door pairs at rest.
constexpr bool is_door_at_rest(int c) {
    return c == code::DOOR_OPEN_FROM_LEFT || c == code::DOOR_OPEN_FROM_RIGHT || c == code::DOOR_CLOSED_RIGHT_HALF ||
           c == code::DOOR_CLOSED_LEFT_HALF;
}

}  // namespace vorpel
