#pragma once
// Reading text back from a page in tests of the text screens: every glyph of
// these banks is a sprite no other glyph or panel tile matches, so a cell of
// the page names the glyph drawn there.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "assets/builtin_tables.h"
#include "assets/sprite_banks.h"
#include "machine/machine.h"
#include "runner/headless/headless_platform.h"
#include "video/display.h"

namespace vorpel::testing {

// Glyph g: its top row spells g in binary (15 for a one, 1 for a zero), the
// rest is solid g % 16. Panel tiles are solid 2, which no glyph's top row holds.
inline Sprite marked_glyph(int g) {
    Sprite s{8, 8, std::vector<uint8_t>(64, static_cast<uint8_t>(g % 16))};
    for (int x = 0; x < 8; ++x) s.pixels[static_cast<std::size_t>(x)] = (g >> x) & 1 ? 15 : 1;
    return s;
}

inline const SpriteBanks& marked_banks() {
    static const SpriteBanks banks = [] {
        SpriteBanks b;
        for (int g = 0; g < b.font_glyphs.size(); ++g) b.font_glyphs[g] = marked_glyph(g);
        for (int t = 0; t < b.panel_tiles.size(); ++t) b.panel_tiles[t] = Sprite{8, 8, std::vector<uint8_t>(64, 2)};
        return b;
    }();
    return banks;
}

// The glyph whose cell has its top-left at (x, y) on the page, or -1.
inline int glyph_at(const PagePixels& page, int x, int y) {
    auto px = [&](int i, int j) { return page[static_cast<std::size_t>((y + j) * SCREEN_W + x + i)]; };
    int g = 0;
    for (int i = 0; i < 8; ++i) {
        if (px(i, 0) == 15)
            g |= 1 << i;
        else if (px(i, 0) != 1)
            return -1;
    }
    if (g >= marked_banks().font_glyphs.size()) return -1;
    const Sprite s = marked_glyph(g);
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i)
            if (px(i, j) != s.at(i, j)) return -1;
    return g;
}

// The glyphs of n cells side by side from (x, y).
inline std::vector<int> glyphs_at(const PagePixels& page, int x, int y, int n) {
    std::vector<int> glyphs;
    for (int i = 0; i < n; ++i) glyphs.push_back(glyph_at(page, x + 8 * i, y));
    return glyphs;
}

// The glyphs the font draws for a text.
inline std::vector<int> glyphs_of(std::string_view text) {
    std::vector<int> glyphs;
    for (char c : text) glyphs.push_back(glyph_of_char[static_cast<unsigned char>(c)]);
    return glyphs;
}

// The keys of a typed text, one character each, then these keys.
inline std::vector<Key> typed(const std::string& text, const std::vector<Key>& then = {}) {
    std::vector<Key> keys;
    for (char c : text) keys.push_back(key_of_char(c));
    keys.insert(keys.end(), then.begin(), then.end());
    return keys;
}

// A machine whose keyboard gives the next key each time the program waits,
// keeping what was on view at every wait.
struct KeyFeed {
    HeadlessPlatform platform;
    Machine machine{platform};
    std::deque<Key> keys;
    std::vector<PagePixels> shown;  // page 1 at each wait, before the next key

    explicit KeyFeed(std::vector<Key> k = {}) : keys(k.begin(), k.end()) {
        machine.display.open_display();
        platform.idle_limit = 1000;  // a prompt still waiting after its keys is a fault
        platform.on_idle = [this] {
            shown.push_back(machine.display.page(1));
            if (!keys.empty()) {
                platform.press(keys.front());
                keys.pop_front();
            }
        };
    }
};

}  // namespace vorpel::testing
