/*
 * Builds framed panels from 8 by 8 tiles laid over a grid of cells, and centres a wrapped message
 * on such a panel over the shown page. Cell coordinates may be half cells, and they are turned
 * into pixels by multiplying by 8.
 */
#include "text/panel.h"

#include <cmath>

#include "runtime/int16.h"
#include "runtime/message_text.h"
#include "text/bitmap_font.h"

namespace vorpel {

namespace {
// The values index banks.panel_tiles, so their order decides which tile each position takes.
enum PanelTile {
    BOTTOM_LEFT,
    BOTTOM_RIGHT,
    TOP_LEFT,
    TOP_RIGHT,
    LEFT_EDGE,
    RIGHT_EDGE,
    TOP_EDGE,
    BOTTOM_EDGE,
    INTERIOR
};
}

void draw_panel(Display& display, const SpriteBanks& banks, float left, float top, float right, float bottom) {
    for (float r = top; r <= bottom; r += 1.0f) {
        for (float c = left; c <= right; c += 1.0f) {
            // Corners are tested before edges, so a corner cell never gets an edge tile.
            PanelTile tile = c == left && r == top       ? TOP_LEFT
                             : c == right && r == top    ? TOP_RIGHT
                             : c == left && r == bottom  ? BOTTOM_LEFT
                             : c == right && r == bottom ? BOTTOM_RIGHT
                             : c == left                 ? LEFT_EDGE
                             : c == right                ? RIGHT_EDGE
                             : r == top                  ? TOP_EDGE
                             : r == bottom               ? BOTTOM_EDGE
                                                         : INTERIOR;
            display.blit_sprite(Int16::from_real(8.0f * c), Int16::from_real(8.0f * r), banks.panel_tiles[tile],
                                BLIT_COPY);
        }
    }
}

std::string show_message(Machine& machine, const SpriteBanks& banks, std::string_view text) {
    Display& display = machine.display;
    display.copy_page(1, 0);  // draw over exactly what the player sees
    const int length = static_cast<int>(text.size());
    // hw is half the panel's width in cells, capped at 12; 10 characters give hw 5, so the panel
    // spans columns 14 to 26 and the text starts at x 116.
    const float hw = length > 24 ? 12.0f : static_cast<float>(length) / 2.0f;
    // The bottom row grows by one for each 25 characters: 30 characters give rows 11 to 16.
    draw_panel(display, banks, 19.0f - hw, 11.0f, 21.0f + hw, 15.0f + static_cast<float>(length / 25));
    int i = 0;
    for (const std::string_view line : message_lines(text))
        draw_text(display, banks, 156.0f - 8.0f * hw, static_cast<float>(104 + 9 * i++), line);
    display.copy_page(0, 1);
    return machine.wait_any_key();  // a key already waiting ends it at once
}

}  // namespace vorpel
