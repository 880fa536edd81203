#include "assets/sheet_layout.h"

#include <vector>

namespace vorpel {

namespace {

struct Builder {
    std::array<SheetRect, SHEET_SPRITES> rects{};
    int n = 0;
    void add(Bank bank, int slot, int x, int y, int w, int h) {
        rects[static_cast<std::size_t>(n++)] = {bank, slot, x, y, x + w - 1, y + h - 1};
    }
};

// The three wall styles share one grid arrangement of step 17: tile t of a
// style sits in grid cell (col, row) with the size given.
struct GridTile {
    int col, row, w, h;
};
constexpr GridTile WALL_TILE_CELLS[15] = {
    {2, 1, 16, 16}, {3, 2, 16, 16}, {0, 3, 16, 14}, {1, 3, 16, 14}, {0, 0, 16, 14},
    {1, 0, 16, 14}, {2, 0, 16, 14}, {3, 0, 16, 16}, {0, 1, 16, 16}, {1, 1, 16, 16},
    {3, 1, 16, 16}, {0, 2, 16, 16}, {1, 2, 16, 16}, {2, 2, 16, 14}, {2, 3, 14, 14},
};

// Items, gates and extra walls continue the first style's grid.
struct SlotTile {
    int slot, col, row, w, h;
};
constexpr SlotTile EXTRA_TILE_CELLS[] = {
    {60, 4, 0, 16, 14}, {9, 5, 0, 16, 14}, {56, 6, 0, 16, 16}, {10, 4, 1, 16, 16}, {61, 5, 1, 16, 16},
    {57, 6, 1, 14, 16}, {3, 4, 2, 16, 16}, {58, 5, 2, 16, 14}, {59, 6, 2, 14, 14}, {5, 3, 3, 14, 13},
    {6, 4, 3, 13, 13},  {7, 5, 3, 14, 13}, {8, 6, 3, 14, 13},
};

std::array<SheetRect, SHEET_SPRITES> build() {
    Builder b;

    // tile_sprites 3..64, in slot order.
    std::array<SheetRect, 66> tiles{};
    std::array<bool, 66> has{};
    auto put_tile = [&](int slot, int x, int y, int w, int h) {
        tiles[static_cast<std::size_t>(slot)] = {Bank::tile, slot, x, y, x + w - 1, y + h - 1};
        has[static_cast<std::size_t>(slot)] = true;
    };
    constexpr int STYLE_ORIGIN[3][2] = {{1, 58}, {196, 1}, {196, 67}};
    for (int s = 0; s < 3; ++s)
        for (int t = 0; t < 15; ++t) {
            const GridTile& g = WALL_TILE_CELLS[t];
            put_tile(11 + 15 * s + t, STYLE_ORIGIN[s][0] + 17 * g.col, STYLE_ORIGIN[s][1] + 17 * g.row, g.w, g.h);
        }
    for (const SlotTile& e : EXTRA_TILE_CELLS) put_tile(e.slot, 1 + 17 * e.col, 58 + 17 * e.row, e.w, e.h);
    put_tile(3, 68, 92, 16, 16);  // the power item sits one column left of its grid cell
    put_tile(4, 86, 124, 10, 14);
    for (int i = 0; i < 3; ++i) put_tile(62 + i, 267 + 17 * i, 101, 16, 16);
    for (int slot = 3; slot <= 64; ++slot) {
        const SheetRect& r = tiles[static_cast<std::size_t>(slot)];
        b.add(Bank::tile, slot, r.x1, r.y1, r.w(), r.h());
    }

    // tall_tile_sprites: six columns, top pieces over bottom pieces.
    struct DoorColumn {
        int x1, x2, top, bottom;
    };
    constexpr DoorColumn DOOR_COLUMNS[6] = {
        {204, 211, 0, 2}, {212, 227, 1, 3}, {228, 243, 8, 10}, {244, 260, 9, 11}, {261, 276, 4, 6}, {277, 286, 5, 7},
    };
    std::array<SheetRect, 12> doors{};
    for (const DoorColumn& c : DOOR_COLUMNS) {
        doors[static_cast<std::size_t>(c.top)] = {Bank::tall_tile, c.top, c.x1, 142, c.x2, 155};
        doors[static_cast<std::size_t>(c.bottom)] = {Bank::tall_tile, c.bottom, c.x1, 156, c.x2, 171};
    }
    for (const SheetRect& r : doors) b.add(r.bank, r.slot, r.x1, r.y1, r.w(), r.h());

    // panel_tiles 0..8: one row, step 9.
    for (int i = 0; i < 9; ++i) b.add(Bank::panel, i, 196 + 9 * i, 133, 8, 8);

    // font_glyphs in sheet order: glyph 36 ("#") stands between 23 and 24.
    for (int p = 0; p < 53; ++p) {
        int glyph = p < 24 ? p : p == 24 ? 36 : p <= 36 ? p - 1 : p;
        int x = 2 + 8 * (p % 10), y = 124 + 9 * (p / 10);
        if (p == 52) x = 19;  // the cursor glyph sits one column further right
        b.add(Bank::font, glyph, x, y, 8, 8);
    }

    // death_sprites 0..20.
    constexpr int DEATH_FIRST[4][2] = {{20, 20}, {1, 39}, {58, 39}, {39, 1}};
    for (int i = 0; i < 4; ++i) b.add(Bank::death, i, DEATH_FIRST[i][0], DEATH_FIRST[i][1], 18, 18);
    for (int i = 0; i < 4; ++i) b.add(Bank::death, 4 + i, 77 + 18 * i, 39, 17, 18);
    constexpr int DEATH_MID[6][4] = {
        {153, 1, 170, 18},  {172, 0, 190, 18},  {153, 20, 170, 37},
        {172, 19, 192, 38}, {153, 39, 170, 56}, {172, 39, 193, 56},
    };
    for (int i = 0; i < 6; ++i)
        b.add(Bank::death, 8 + i, DEATH_MID[i][0], DEATH_MID[i][1], DEATH_MID[i][2] - DEATH_MID[i][0] + 1,
              DEATH_MID[i][3] - DEATH_MID[i][1] + 1);
    for (int slot = 14; slot <= 20; ++slot)
        b.add(Bank::death, slot, 104, 134 + (slot - 14), 15, 151 - (134 + slot - 14) + 1);

    // player_sprites: two grids of 4 x 3, step 19.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) b.add(Bank::player, 4 * r + c, 1 + 19 * c, 1 + 19 * r, 18, 18);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) b.add(Bank::player, 12 + 4 * r + c, 120 + 19 * c, 58 + 19 * r, 18, 18);

    // enemy_sprites: two grids of 4 x 2, step 19.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) b.add(Bank::enemy, 4 * r + c, 77 + 19 * c, 1 + 19 * r, 18, 18);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) b.add(Bank::enemy, 8 + 4 * r + c, 120 + 19 * c, 115 + 19 * r, 18, 18);

    // heading_sprites: left and right lie down (18 x 16), down and up stand (16 x 18).
    for (int i = 0; i < 4; ++i) b.add(Bank::heading, i, 120 + 19 * i, 153, i % 2 == 0 ? 18 : 16, i % 2 == 0 ? 16 : 18);

    return b.rects;
}

}  // namespace

const std::array<SheetRect, SHEET_SPRITES>& sheet_layout() {
    static const std::array<SheetRect, SHEET_SPRITES> layout = build();
    return layout;
}

std::string_view bank_name(Bank bank) {
    switch (bank) {
        case Bank::tile: return "tile_sprites";
        case Bank::tall_tile: return "tall_tile_sprites";
        case Bank::panel: return "panel_tiles";
        case Bank::font: return "font_glyphs";
        case Bank::death: return "death_sprites";
        case Bank::player: return "player_sprites";
        case Bank::enemy: return "enemy_sprites";
        case Bank::heading: return "heading_sprites";
    }
    return "?";
}

}  // namespace vorpel
