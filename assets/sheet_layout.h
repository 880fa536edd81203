#pragma once
// Where every sprite lies on the sprite sheet "default.pcx": the 201
// rectangles that start-up captures into the eight sprite banks, in the order
// it captures them. The art tools place the pictures by the same list, so the
// game and the sheet cannot disagree.

#include <array>
#include <string_view>

namespace vorpel {

enum class Bank { tile, tall_tile, panel, font, death, player, enemy, heading };
constexpr int BANK_COUNT = 8;

struct SheetRect {
    Bank bank;
    int slot;
    int x1, y1, x2, y2;  // inclusive corners on the 320 x 200 sheet
    int w() const { return x2 - x1 + 1; }
    int h() const { return y2 - y1 + 1; }
};

constexpr int SHEET_SPRITES = 201;

// The captures in start-up order: tiles 3..64, door pieces 0..11, panel tiles
// 0..8, glyphs in sheet order, death frames 0..20, player 0..23, chasers
// 0..15, roamers 0..3.
const std::array<SheetRect, SHEET_SPRITES>& sheet_layout();

// The name of a bank as the game's code spells it ("tile_sprites").
std::string_view bank_name(Bank bank);

}  // namespace vorpel
