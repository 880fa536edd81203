#include "tools/sheet/mock_scene.h"

#include "assets/builtin_tables.h"
#include "assets/pcx_loader.h"
#include "assets/sprite_banks.h"
#include "assets/wall_tiles.h"
#include "runner/headless/png_image.h"
#include "runtime/game_error.h"
#include "text/bitmap_font.h"
#include "text/panel.h"
#include "tools/sheet/sheet_pcx.h"
#include "video/page_colours.h"

namespace vorpel::sheet {

namespace {

constexpr int CELL = 16;
constexpr const char* STATUS_LINE = "SCORE 0012340    LEVEL 03   \x01* 3";

bool wall_at(const std::vector<std::string>& maze, int x, int y) {
    return y >= 0 && y < static_cast<int>(maze.size()) && x >= 0 &&
           x < static_cast<int>(maze[static_cast<std::size_t>(y)].size()) &&
           maze[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#';
}

void draw_tile(Display& d, const SpriteBanks& banks, int slot, int cx, int cy) {
    d.blit_sprite(cx * CELL + 2, cy * CELL + 2, banks.tile_sprites[slot], BLIT_XOR);
}

// A wall cell of a maze that shows a picture of its own.
struct Placed {
    int x, y, slot;
};

// Draws a maze of one style with its top-left cell at (cx, cy).
void draw_maze(Display& d, const SpriteBanks& banks, const std::vector<std::string>& maze, int style, int cx, int cy,
               const std::vector<Placed>& placed = {}) {
    for (int y = 0; y < static_cast<int>(maze.size()); ++y)
        for (int x = 0; x < static_cast<int>(maze[static_cast<std::size_t>(y)].size()); ++x)
            if (wall_at(maze, x, y)) {
                int slot = wall_tile_slot(style, wall_tile_for(wall_at(maze, x, y - 1), wall_at(maze, x, y + 1),
                                                               wall_at(maze, x - 1, y), wall_at(maze, x + 1, y)));
                for (const Placed& p : placed)
                    if (p.x == x && p.y == y) slot = p.slot;
                draw_tile(d, banks, slot, cx + x, cy + y);
            }
}

// One half of a door in cell (cx, cy): the top piece by XOR from 12 pixels
// above the cell, the bottom piece by copy from 2 pixels into it, both
// `dx` pixels right of the cell's left edge, as the game draws them.
void draw_door_half(Display& d, const SpriteBanks& banks, int top, int bottom, int cx, int cy, int dx) {
    d.blit_sprite(cx * CELL + dx, cy * CELL - 12, banks.tall_tile_sprites[top], BLIT_XOR);
    d.blit_sprite(cx * CELL + dx, cy * CELL + 2, banks.tall_tile_sprites[bottom], BLIT_COPY);
}

void walls_screen(Display& d, const SpriteBanks& banks) {
    d.reset_view();
    d.clear_view();
    for (int style = 0; style < WALL_STYLES; ++style) draw_maze(d, banks, mock_maze(), style, 1 + 6 * style, 1);
    draw_text(d, banks, -8.0f, 192.0f, STATUS_LINE);
}

void things_screen(Display& d, const SpriteBanks& banks) {
    d.reset_view();
    d.clear_view();
    // A corridor of the first style with the items in it.
    const std::vector<std::string> corridor = {
        "###################",
        "#.................#",
        "########.#########",
    };
    draw_maze(d, banks, corridor, 0, 0, 0);
    const int items[] = {3, 4, 5, 6, 7, 8, 9, 10};
    for (int i = 0; i < 8; ++i) draw_tile(d, banks, items[i], 1 + 2 * i, 1);

    // The three door pictures in a corridor.
    const std::vector<std::string> door_corridor = {
        "###################",
        "#.................#",
        "###################",
    };
    draw_maze(d, banks, door_corridor, 1, 0, 4);
    draw_door_half(d, banks, 0, 2, 2, 5, 8);  // passable from the left
    draw_door_half(d, banks, 1, 3, 3, 5, 0);
    draw_door_half(d, banks, 8, 10, 7, 5, 0);  // turning
    draw_door_half(d, banks, 9, 11, 8, 5, 0);
    draw_door_half(d, banks, 4, 6, 12, 5, 0);  // passable from the right
    draw_door_half(d, banks, 5, 7, 13, 5, 0);

    // The extra walls: a pipe run, a pillar, and the decorated stone blocks
    // set into a wall of the first style.
    const int pipe[] = {PIPE_END, PIPE_HORIZONTAL, PIPE_CROSS, PIPE_HORIZONTAL, PIPE_ELBOW};
    for (int i = 0; i < 5; ++i) draw_tile(d, banks, pipe[i], 1 + i, 8);
    draw_tile(d, banks, PIPE_VERTICAL, 3, 9);
    draw_tile(d, banks, PIPE_VERTICAL, 5, 9);
    draw_tile(d, banks, PILLAR, 8, 8);
    const std::vector<std::string> stone = {
        "#####",
        "#####",
    };
    draw_maze(d, banks, stone, 0, 7, 10, {{1, 0, STONE_TORCH}, {2, 0, STONE_GRILLE}, {3, 0, STONE_CRACKED}});

    draw_panel(d, banks, 24.0f, 16.0f, 37.0f, 20.0f);
    draw_text(d, banks, 192.0f, 136.0f, "GET READY!");
    draw_text(d, banks, 192.0f, 145.0f, "(LEVEL 3/9)");
    draw_text(d, banks, -8.0f, 192.0f, STATUS_LINE);
    draw_text(d, banks, 256.0f, 192.0f, "\xb3");
}

void copy_screen(const Display& d, const Palette& palette, RgbPicture& picture, int left) {
    const std::vector<uint32_t> rgb = page_to_rgb(d.page(0), palette);
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x) picture.set(left + x, y, rgb[static_cast<std::size_t>(y * SCREEN_W + x)]);
}

}  // namespace

const std::vector<std::string>& mock_maze() {
    static const std::vector<std::string> maze = {
        "#####", "#.#.#", "#####", "#.#.#", "#####", ".....", "##.#.", ".....", "#.##.", "#....",
    };
    return maze;
}

bool draw_mock_scene(const std::vector<unsigned char>& sheet_bytes, RgbPicture& picture, std::string& error) {
    PagePixels page;
    if (!decode_sheet(sheet_bytes, page, error)) return false;
    Display d;
    d.open_display();
    SpriteBanks banks;
    try {
        decode_pcx(d, sheet_bytes, pcx_colour_map);
        cut_sprite_sheet(d, banks);
        Palette play = d.palette();
        play[0] = 2;   // the floor
        play[11] = 0;  // the backgrounds of text and panels
        picture.w = 2 * SCREEN_W + 8;
        picture.h = SCREEN_H;
        picture.rgb.assign(static_cast<std::size_t>(picture.w * picture.h), 0x404040);
        walls_screen(d, banks);
        copy_screen(d, play, picture, 0);
        things_screen(d, banks);
        copy_screen(d, play, picture, SCREEN_W + 8);
    } catch (const GameError& e) {
        error = "the game could not draw the scene: " + e.detail();
        return false;
    }
    return true;
}

}  // namespace vorpel::sheet
