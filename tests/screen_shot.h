#pragma once
// Pictures of the game compared with the game's own glyphs: the sheet is cut
// as the game cuts it, and text must stand on the screen pixel for pixel as
// draw_text puts it, through the palette in force. The pictures are the
// runner's screenshots or the pages a game in process shows.

#include <gtest/gtest.h>

#include "assets/builtin_tables.h"
#include "assets/pcx_loader.h"
#include "assets/sprite_banks.h"
#include "runner/headless/png_image.h"
#include "runner_fixture.h"

namespace vorpel::testing {

// The glyphs of the committed sheet, for comparing screenshots.
inline const SpriteBanks& sheet_banks() {
    static const SpriteBanks banks = [] {
        SpriteBanks b;
        Display d;
        d.open_display();
        load_pcx(d, std::string(VORPEL_SOURCE_DIR) + "/data/default.pcx", pcx_colour_map);
        cut_sprite_sheet(d, b);
        return b;
    }();
    return banks;
}

// The menu's palette: the start-up palette with 0 black and 11 light grey.
constexpr Palette MENU_PALETTE = {0, 1, 2, 0, 4, 5, 2, 7, 8, 8, 10, 7, 12, 8, 14, 8};

// True when the glyph of `c` stands in the cell whose top-left is (left, y);
// `colour(x, y)` is the colour (0xRRGGBB) on view at a pixel.
template <class ColourAt>
bool shows_glyph(const ColourAt& colour, int left, int y, char c, const Palette& palette) {
    const Sprite& g = sheet_banks().font_glyphs[glyph_of_char[static_cast<unsigned char>(c)]];
    for (int j = 0; j < 8; ++j)
        for (int k = 0; k < 8; ++k)
            if (colour(left + k, y + j) != RGBI_COLOURS[palette[g.at(k, j)]]) return false;
    return true;
}

// True when the text stands on the screen as draw_text(x, y, text) puts it.
template <class ColourAt>
bool shows_text(const ColourAt& colour, int x, int y, const std::string& text, const Palette& palette) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!shows_glyph(colour, x + 8 * static_cast<int>(i + 1), y, text[i], palette)) return false;
    return true;
}

// The n characters draw_text(x, y, ...) put there, as far as they are
// glyphs of the font ('?' for a cell that holds none; of characters that
// share a glyph, the first in ASCII order).
template <class ColourAt>
std::string read_text(const ColourAt& colour, int x, int y, int n, const Palette& palette) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        char found = '?';
        for (char c = ' '; c <= 'Z' && found == '?'; ++c)
            if (shows_glyph(colour, x + 8 * (i + 1), y, c, palette)) found = c;
        text += found;
    }
    return text;
}

class Shot {
public:
    Shot(const RunnerDir& dir, const std::string& file) {
        std::string error;
        int w = 0, h = 0;
        if (!read_png(dir.path(file).string(), w, h, rgb_, error)) ADD_FAILURE() << error;
    }
    uint32_t at(int x, int y) const { return rgb_.empty() ? 0xDEAD : rgb_[static_cast<std::size_t>(y * 320 + x)]; }
    bool shows_text(int x, int y, const std::string& text, const Palette& palette) const {
        return testing::shows_text([this](int px, int py) { return at(px, py); }, x, y, text, palette);
    }

private:
    std::vector<uint32_t> rgb_;
};

}  // namespace vorpel::testing
