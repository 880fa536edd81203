#pragma once
// Screenshots of the runner compared with the game's own glyphs: the sheet
// is cut as the game cuts it, and text must stand on the screen pixel for
// pixel as draw_text puts it, through the palette in force.

#include <gtest/gtest.h>

#include "assets/builtin_tables.h"
#include "assets/pcx_loader.h"
#include "assets/sprite_banks.h"
#include "display/headless/png_image.h"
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

class Shot {
public:
    Shot(const RunnerDir& dir, const std::string& file) {
        std::string error;
        int w = 0, h = 0;
        if (!read_png(dir.path(file).string(), w, h, rgb_, error)) ADD_FAILURE() << error;
    }
    uint32_t at(int x, int y) const { return rgb_.empty() ? 0xDEAD : rgb_[static_cast<std::size_t>(y * 320 + x)]; }
    // True when the text stands on the screen as draw_text(x, y, text) puts it.
    bool shows_text(int x, int y, const std::string& text, const Palette& palette) const {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const Sprite& g = sheet_banks().font_glyphs[glyph_of_char[static_cast<unsigned char>(text[i])]];
            const int left = x + 8 * static_cast<int>(i + 1);
            for (int j = 0; j < 8; ++j)
                for (int k = 0; k < 8; ++k)
                    if (at(left + k, y + j) != RGBI_COLOURS[palette[g.at(k, j)]]) return false;
        }
        return true;
    }

private:
    std::vector<uint32_t> rgb_;
};

// The play palette: 0 (the floor) green, 11 black.
constexpr Palette PLAY_PALETTE = {2, 1, 2, 0, 4, 5, 2, 7, 8, 8, 10, 0, 12, 8, 14, 8};

}  // namespace vorpel::testing
