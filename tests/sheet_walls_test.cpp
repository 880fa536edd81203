// Walls: the tile chosen for each combination of neighbours has the size
// that joins it to them, and the committed art of every style, drawn as the
// game draws it, fills exactly the wall area of a maze: no gap at a join, no
// pixel on the floor, no two tiles over each other.

#include <gtest/gtest.h>

#include <set>

#include "assets/builtin_tables.h"
#include "assets/pcx_loader.h"
#include "assets/sheet_layout.h"
#include "assets/sprite_banks.h"
#include "assets/wall_tiles.h"
#include "runtime/files.h"
#include "runtime/game_error.h"

namespace vorpel {
namespace {

const SheetRect& tile_rect(int slot) {
    for (const SheetRect& r : sheet_layout())
        if (r.bank == Bank::tile && r.slot == slot) return r;
    throw std::logic_error("no tile slot");
}

TEST(WallTiles, EachCombinationGetsATileThatJoinsItsNeighbours) {
    std::set<int> used;
    for (int i = 0; i < 16; ++i) {
        const bool up = i & 8, down = i & 4, left = i & 2, right = i & 1;
        const int t = wall_tile_for(up, down, left, right);
        ASSERT_GE(t, 0);
        ASSERT_LT(t, WALL_TILES_PER_STYLE);
        used.insert(t);
        for (int style = 0; style < WALL_STYLES; ++style) {
            const SheetRect& r = tile_rect(wall_tile_slot(style, t));
            EXPECT_EQ(r.h(), down ? 16 : 14) << "combination " << i << " style " << style;
            if (right) {
                EXPECT_EQ(r.w(), 16) << "combination " << i << " style " << style;
            }
        }
    }
    EXPECT_EQ(used.size(), 15u);
    EXPECT_EQ(wall_tile_for(true, false, false, false),
              wall_tile_for(false, false, false, false));  // the one shared tile
    EXPECT_EQ(wall_tile_slot(2, 14), 55);
    EXPECT_THROW(wall_tile_slot(3, 0), GameError);
    const WallNeighbours lone = wall_tile_neighbours(14);
    EXPECT_FALSE(lone.up || lone.down || lone.left || lone.right);
}

// A maze with every combination of neighbours, and a square of four walls.
const std::vector<std::string> MAZE = {
    "#####.....", "#.#.#.##..", "#####.##..", "#.#.#.....", "#####.#.#.", "......#...", "##.#..#...",
};

bool wall(int c, int r) {
    return r >= 0 && r < static_cast<int>(MAZE.size()) && c >= 0 && c < static_cast<int>(MAZE[0].size()) &&
           MAZE[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '#';
}

// Where walls lie in a maze: a wall cell's 14 x 14 body 2 pixels in from its
// top-left, joined to a wall on its left by the 2 columns before it and to a
// wall above by the 2 rows above it. A cell's top-left 2 x 2 corner is the
// joint of the walls above and on the left when the cell diagonally up-left
// is a wall too, whether the cell itself is a wall or floor.
bool in_wall_area(int px, int py) {
    const int c = px / 16, r = py / 16, i = px % 16, j = py % 16;
    if (i < 2 && j < 2) return wall(c - 1, r - 1) && wall(c, r - 1) && wall(c - 1, r);
    if (!wall(c, r)) return false;
    if (i >= 2 && j >= 2) return true;
    if (i < 2) return wall(c - 1, r);
    return wall(c, r - 1);
}

TEST(WallTiles, EveryStyleFillsExactlyTheWallAreaOfAMaze) {
    std::set<int> combinations;
    for (int r = 0; r < static_cast<int>(MAZE.size()); ++r)
        for (int c = 0; c < static_cast<int>(MAZE[0].size()); ++c)
            if (wall(c, r))
                combinations.insert(wall(c, r - 1) * 8 + wall(c, r + 1) * 4 + wall(c - 1, r) * 2 + wall(c + 1, r));
    ASSERT_EQ(combinations.size(), 16u);

    Display d;
    d.open_display();
    decode_pcx(d, read_game_file(std::string(VORPEL_SOURCE_DIR) + "/data/default.pcx"), pcx_colour_map);
    SpriteBanks banks;
    cut_sprite_sheet(d, banks);
    for (int style = 0; style < WALL_STYLES; ++style) {
        d.reset_view();
        d.clear_view();
        for (int r = 0; r < static_cast<int>(MAZE.size()); ++r)
            for (int c = 0; c < static_cast<int>(MAZE[0].size()); ++c) {
                if (!wall(c, r)) continue;
                const int t = wall_tile_for(wall(c, r - 1), wall(c, r + 1), wall(c - 1, r), wall(c + 1, r));
                const Sprite& s = banks.tile_sprites[wall_tile_slot(style, t)];
                for (int y = 0; y < s.h; ++y) {
                    for (int x = 0; x < s.w; ++x) {
                        if (s.at(x, y) == 0) continue;
                        ASSERT_EQ(d.pixel(0, 16 * c + 2 + x, 16 * r + 2 + y), 0)
                            << "style " << style << " tile " << t << " at cell " << c << "," << r
                            << " lies over another";
                    }
                }
                d.blit_sprite(16 * c + 2, 16 * r + 2, s, BLIT_XOR);
            }
        int wrong = 0;
        for (int py = 0; py < 16 * static_cast<int>(MAZE.size()) + 2; ++py)
            for (int px = 0; px < 16 * static_cast<int>(MAZE[0].size()) + 2; ++px)
                if ((d.pixel(0, px, py) != 0) != in_wall_area(px, py) && wrong++ < 5) {
                    ADD_FAILURE() << "style " << style << ": pixel " << px << "," << py
                                  << (in_wall_area(px, py) ? " is a gap in the wall" : " is wall on the floor");
                }
    }
}

}  // namespace
}  // namespace vorpel
