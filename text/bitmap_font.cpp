/*
 * Draws a string as 8 by 8 font sprites copied side by side; each byte goes through glyph_of_char,
 * and since the count starts at 1, character i lands at x + 8 * i.
 */
#include "text/bitmap_font.h"

#include "assets/builtin_tables.h"
#include "runtime/int16.h"

namespace vorpel {

void draw_text(Display& display, const SpriteBanks& banks, float x, float y, std::string_view text) {
    const int top = Int16::from_real(y);
    for (std::size_t i = 1; i <= text.size(); ++i) {
        const int code = static_cast<unsigned char>(text[i - 1]);
        const int glyph = glyph_of_char[code];
        display.blit_sprite(Int16::from_real(x + 8.0f * static_cast<float>(i)), top, banks.font_glyphs[glyph],
                            BLIT_COPY);
    }
}

}  // namespace vorpel
