#pragma once
// Which wall picture goes in which maze cell. A wall cell shows one of the 15
// tiles of its style, chosen by which of its four neighbours are walls too.
//
// A tile is drawn by XOR 2 pixels right of and 2 below its cell's top-left
// corner, so a 16-pixel-wide tile reaches 2 pixels into the free left margin
// of the cell on its right, and a 16-pixel-high tile 2 pixels into the top
// margin of the cell below: that is how neighbouring walls join without a
// gap. A tile is 16 high exactly when the cell below is a wall; it is 16 wide
// when the cell on the right is a wall (a few tiles without a right-hand
// neighbour are 16 wide too and leave their last two columns empty).
//
// 16 combinations share 15 tiles: a wall end whose only neighbour is above
// (the foot of a vertical wall) uses the lone block's picture, so such a wall
// ends in a capstone with a joint line above it. Every other end, corner,
// junction and run has a picture of its own.
//
// A tile with walls on its right and below also fills, in black, the 2 x 2
// pixels where those two join (the top-left corner of the cell diagonally
// below): inside an L-shaped corner they deepen its shadow, and where four
// wall cells meet in a square they are a joint. No other tile draws there.

namespace vorpel {

constexpr int WALL_STYLES = 3;
constexpr int WALL_TILES_PER_STYLE = 15;

// The tile 0..14 for a wall cell with these neighbours being walls.
int wall_tile_for(bool up, bool down, bool left, bool right);

// The tile_sprites slot of tile t (0..14) of a style (0..2): 11 + 15 * style + t.
int wall_tile_slot(int style, int tile);

// The neighbours tile t was drawn for; the shared tile 14 answers the lone
// block. For the art tools and the tests.
struct WallNeighbours {
    bool up, down, left, right;
};
WallNeighbours wall_tile_neighbours(int tile);

// Free wall pictures a level may place directly (tile_sprites slots). Their
// sizes say how they join: 16 wide joins the cell on the right, 16 high the
// cell below, like the styled tiles.
enum ExtraWall {
    PIPE_CROSS = 56,       // 16 x 16: a pipe junction joining all four sides
    PIPE_VERTICAL = 57,    // 14 x 16: a pipe running up and down
    PIPE_HORIZONTAL = 58,  // 16 x 14: a pipe running left and right
    PILLAR = 59,           // 14 x 14: a lone round stone pillar
    PIPE_END = 60,         // 16 x 14: the left end of a horizontal pipe
    PIPE_ELBOW = 61,       // 16 x 16: a pipe bend joining right and down
    STONE_TORCH = 62,      // 16 x 16: a grey stone block with a lit torch
    STONE_GRILLE = 63,     // 16 x 16: a grey stone block with a barred window
    STONE_CRACKED = 64,    // 16 x 16: a cracked grey stone block
};

}  // namespace vorpel
