#include "assets/wall_tiles.h"

#include <string>

#include "runtime/game_error.h"

namespace vorpel {

namespace {
// Indexed by up * 8 + down * 4 + left * 2 + right. Tiles 0, 1, 7..12 are
// 16 x 16 (a wall below), 2..6 and 13 are 16 x 14, and 14 is 14 x 14.
constexpr int TILE_OF_NEIGHBOURS[16] = {
    14,  // lone block
    2,   // right: the left end of a horizontal wall
    6,   // left: the right end of a horizontal wall
    3,   // left and right: a horizontal run
    0,   // down: the top end of a vertical wall
    7,   // down and right: top-left corner
    8,   // down and left: top-right corner
    9,   // down, left and right: a T opening downwards
    14,  // up: the foot of a vertical wall, a capstone like the lone block
    4,   // up and right: bottom-left corner
    13,  // up and left: bottom-right corner
    5,   // up, left and right: a T opening upwards
    1,   // up and down: a vertical run
    10,  // up, down and right: a T opening to the right
    11,  // up, down and left: a T opening to the left
    12,  // all four: a crossing
};
}  // namespace

int wall_tile_for(bool up, bool down, bool left, bool right) {
    return TILE_OF_NEIGHBOURS[(up ? 8 : 0) + (down ? 4 : 0) + (left ? 2 : 0) + (right ? 1 : 0)];
}

int wall_tile_slot(int style, int tile) {
    if (style < 0 || style >= WALL_STYLES || tile < 0 || tile >= WALL_TILES_PER_STYLE)
        raise_error(ErrorNumber::subscript_out_of_range,
                    "wall style " + std::to_string(style) + " tile " + std::to_string(tile));
    return 11 + WALL_TILES_PER_STYLE * style + tile;
}

WallNeighbours wall_tile_neighbours(int tile) {
    // The first combination in table order that uses the tile: for the
    // shared tile 14 that is the lone block.
    for (int i = 0; i < 16; ++i)
        if (TILE_OF_NEIGHBOURS[i] == tile) return {(i & 8) != 0, (i & 4) != 0, (i & 2) != 0, (i & 1) != 0};
    raise_error(ErrorNumber::subscript_out_of_range, "wall tile " + std::to_string(tile));
}

}  // namespace vorpel
