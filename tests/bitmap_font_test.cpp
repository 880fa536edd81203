// Text by the bitmap font: which glyph each character draws, where the
// glyphs land, and that nothing else on the page changes.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "assets/sprite_banks.h"
#include "text/bitmap_font.h"
#include "video/display.h"

namespace vorpel {
namespace {

// Glyph g is solid g % 16 with two marks: the top-left pixel holds g / 16
// and the bottom-right 15 - g % 16, so every glyph differs from every
// other and none is a plain block.
Sprite make_glyph(int g) {
    Sprite s{8, 8, std::vector<uint8_t>(64, static_cast<uint8_t>(g % 16))};
    s.pixels[0] = static_cast<uint8_t>(g / 16);
    s.pixels[63] = static_cast<uint8_t>(15 - g % 16);
    return s;
}

const SpriteBanks& marked_banks() {
    static const SpriteBanks banks = [] {
        SpriteBanks b;
        for (int g = 0; g < b.font_glyphs.size(); ++g) b.font_glyphs[g] = make_glyph(g);
        return b;
    }();
    return banks;
}

// A page that no glyph matches anywhere: the attribute changes along every row.
void fill_background(Display& d) {
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x) d.plot(x, y, (x + 3 * y) % 16);
}

// The glyph drawn with its top-left at (x, y), or -1 if the cell holds none.
int glyph_at(const Display& d, int x, int y) {
    const int g = d.pixel(0, x, y) * 16 + d.pixel(0, x + 1, y + 1);
    if (g >= marked_banks().font_glyphs.size()) return -1;
    const Sprite s = make_glyph(g);
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i)
            if (d.pixel(0, x + i, y + j) != s.at(i, j)) return -1;
    return g;
}

struct Cell {
    int glyph, left;
};

// Draws the text and checks the cells it should cover, then that every
// pixel outside them kept its value.
void expect_text(const std::string& text, float x, float y, int top, const std::vector<Cell>& cells) {
    Display d;
    d.open_display();
    fill_background(d);
    const PagePixels before = d.page(0);
    draw_text(d, marked_banks(), x, y, text);

    std::vector<bool> covered(before.size(), false);
    for (const Cell& c : cells) {
        EXPECT_EQ(glyph_at(d, c.left, top), c.glyph) << "cell at (" << c.left << ", " << top << ")";
        for (int j = 0; j < 8; ++j)
            for (int i = 0; i < 8; ++i) covered[static_cast<std::size_t>((top + j) * SCREEN_W + c.left + i)] = true;
    }
    int changed_outside = 0;
    for (std::size_t p = 0; p < before.size(); ++p) changed_outside += !covered[p] && d.page(0)[p] != before[p];
    EXPECT_EQ(changed_outside, 0) << "pixels changed outside the glyph cells";
}

TEST(BitmapFont, DrawsGlyphsInCellsRightOfX) {
    struct Case {
        const char* name;
        std::string text;
        float x, y;
        int top;
        std::vector<Cell> cells;
    } cases[] = {
        {"empty text", "", 0, 0, 0, {}},
        {"capital A is glyph 10, one cell right of x", "A", 0, 0, 0, {{10, 8}}},
        {"small letters have no glyph", "ab", 0, 0, 0, {{50, 8}, {50, 16}}},
        {"capitals follow on", "AB", 0, 0, 0, {{10, 8}, {11, 16}}},
        {"digits and Z", "09Z", 100, 50, 50, {{0, 108}, {9, 116}, {35, 124}}},
        {"hash", "#", 0, 0, 0, {{36, 8}}},
        {"ampersand has no glyph", "&", 0, 0, 0, {{50, 8}}},
        {"star", "*", 0, 0, 0, {{51, 8}}},
        {"code 179", "\xB3", 0, 0, 0, {{52, 8}}},
        {"spaces blank their cells", "    ", 0, 0, 0, {{49, 8}, {49, 16}, {49, 24}, {49, 32}}},
        {"x 0.5 rounds to even", "AB", 0.5f, 0, 0, {{10, 8}, {11, 16}}},
        {"x 1.5 rounds to even", "AB", 1.5f, 0, 0, {{10, 10}, {11, 18}}},
        {"y 0.5 rounds to even", "A", 0, 0.5f, 0, {{10, 8}}},
        {"y 1.5 rounds to even", "A", 0, 1.5f, 2, {{10, 8}}},
        {"x and y 2.5 round to even", "A", 2.5f, 2.5f, 2, {{10, 10}}},
        {"last cell at the right edge", "A", 304, 192, 192, {{10, 312}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_text(c.text, c.x, c.y, c.top, c.cells);
    }
}

TEST(BitmapFont, HighCodesDrawTheNoGlyphPicture) {
    for (int code = 128; code <= 255; ++code) {
        SCOPED_TRACE(code);
        expect_text(std::string(1, static_cast<char>(code)), 0, 0, 0, {{code == 179 ? 52 : 50, 8}});
    }
}

}  // namespace
}  // namespace vorpel
