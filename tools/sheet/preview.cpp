/*
 * Builds the review picture of a sheet: the pixels scaled up in the start-up palette, each layout
 * rectangle outlined and labelled in its bank's colour, and a legend of banks below. The legend is
 * laid out first because its number of lines sets the picture's height. Labels are gathered in two
 * passes over the layout using picture_source. A rectangle that is its own picture gets a name,
 * and one cut from another picture appends to its source's label, so only source rectangles are
 * outlined and labelled.
 */
#include "tools/sheet/preview.h"

#include <string>
#include <utility>
#include <vector>

#include "tools/sheet/sheet_pcx.h"
#include "tools/sheet/sheet_slots.h"
#include "video/page_colours.h"

namespace vorpel::sheet {

namespace {

// How a bank appears in the preview: its letter in labels and the legend, and its outline colour.
struct BankLook {
    char letter;
    uint32_t colour;  // none of the sheet's own colours, so outlines stand out
};

// The switch returns for each listed Bank. The final return only covers a value outside them.
BankLook look_of(Bank bank) {
    switch (bank) {
        case Bank::tile: return {'T', 0x00E5FF};
        case Bank::tall_tile: return {'D', 0xFF9900};
        case Bank::panel: return {'P', 0xFF40C0};
        case Bank::font: return {'F', 0x40FF90};
        case Bank::death: return {'X', 0xFF2020};
        case Bank::player: return {'M', 0x4080FF};
        case Bank::enemy: return {'E', 0xE0E000};
        case Bank::heading: return {'H', 0xC080FF};
    }
    return {'?', 0xFFFFFF};
}

// The bank letter followed by the slot number: slot 3 of the tile bank gives "T3".
std::string short_name(const SheetRect& r) { return look_of(r.bank).letter + std::to_string(r.slot); }

// Draws a one-pixel frame including both corners. Points off the picture are dropped by set.
void outline(RgbPicture& p, int x1, int y1, int x2, int y2, uint32_t colour) {
    for (int x = x1; x <= x2; ++x) p.set(x, y1, colour), p.set(x, y2, colour);
    for (int y = y1; y <= y2; ++y) p.set(x1, y, colour), p.set(x2, y, colour);
}

}  // namespace

RgbPicture draw_preview(const PagePixels& page, int scale) {
    constexpr uint32_t LABEL_RIM = 0x000000;
    // Rectangle labels use font size 2 from scale 6 upward and size 1 below that.
    const int label_size = scale >= 6 ? 2 : 1;
    const int legend_size = 2;
    // Glyph height plus three spacing rows, times the legend size: (5 + 3) * 2 = 16 pixels per
    // line.
    const int line_h = (LABEL_GLYPH_H + 3) * legend_size;
    // The legend's entries, laid out in lines that fit the width.
    const int width = SCREEN_W * scale;
    std::vector<std::pair<int, int>> legend_at;  // per bank: x and line
    int x = 4, line = 0;
    for (int b = 0; b < BANK_COUNT; ++b) {
        const Bank bank = static_cast<Bank>(b);
        const int w =
            label_width(std::string(1, look_of(bank).letter) + " " + std::string(bank_name(bank)), legend_size);
        // Wraps to a new line when the entry would pass the right edge. An entry already at the
        // line's start stays there, so no line is left empty.
        if (x + w > width && x > 4) x = 4, ++line;
        legend_at.emplace_back(x, line);
        // Each entry is followed by a gap of six font cells: 6 * 2 * 4 = 48 pixels.
        x += w + 6 * legend_size * (LABEL_GLYPH_W + 1);
    }
    RgbPicture p;
    p.w = width;
    // line is the index of the last legend line. line + 2 therefore counts every legend line plus
    // one more for the closing note.
    p.h = SCREEN_H * scale + (line + 2) * line_h + 8;
    p.rgb.assign(static_cast<std::size_t>(p.w * p.h), 0x202020);

    // Each page byte is an attribute that indexes this palette.
    const Palette palette = startup_palette();
    for (int py = 0; py < SCREEN_H; ++py)
        for (int px = 0; px < SCREEN_W; ++px)
            p.fill_rect(px * scale, py * scale, scale, scale,
                        colour_of(palette, page[static_cast<std::size_t>(py * SCREEN_W + px)]));

    // Rectangles cut from another picture add their names to its label; the
    // nested crops get a tick at their top row on the left instead of an outline.
    const auto& layout = sheet_layout();
    // Only rectangles that are their own picture get a base name here. The second loop adds to
    // these names.
    std::array<std::string, SHEET_SPRITES> labels;
    for (int i = 0; i < SHEET_SPRITES; ++i)
        if (picture_source(i) < 0)
            labels[static_cast<std::size_t>(i)] = short_name(layout[static_cast<std::size_t>(i)]);
    for (int i = 0; i < SHEET_SPRITES; ++i) {
        const int source = picture_source(i);
        if (source < 0) continue;
        const SheetRect& r = layout[static_cast<std::size_t>(i)];
        const SheetRect& s = layout[static_cast<std::size_t>(source)];
        // An identical rectangle appends its name, as in "T3 F7". A smaller crop appends only its
        // slot after a '-'. Later crops replace the number after the last '-', so crops 3, 4 and 5
        // of "E2" end as "E2-5".
        const bool same = r.x1 == s.x1 && r.y1 == s.y1 && r.x2 == s.x2 && r.y2 == s.y2;
        std::string& label = labels[static_cast<std::size_t>(source)];
        if (same) {
            label += ' ';
            label += short_name(r);
        } else {
            if (label.find('-') == std::string::npos)
                label += "-";
            else
                label.erase(label.rfind('-') + 1);
            label += std::to_string(r.slot);  // the crops come in slot order: the label ends with the last
            // The tick is 2 * scale - 1 pixels wide and one high. It ends just left of the crop's
            // left edge, on its top row.
            p.fill_rect(r.x1 * scale - 2 * scale, r.y1 * scale, 2 * scale - 1, 1, look_of(r.bank).colour);
        }
    }
    for (int i = 0; i < SHEET_SPRITES; ++i) {
        if (picture_source(i) >= 0) continue;
        const SheetRect& r = layout[static_cast<std::size_t>(i)];
        const uint32_t colour = look_of(r.bank).colour;
        // The frame sits one pixel outside the enlarged area, from x1 * scale - 1 to (x2 + 1) *
        // scale. x2 and y2 are therefore inclusive sheet coordinates.
        outline(p, r.x1 * scale - 1, r.y1 * scale - 1, (r.x2 + 1) * scale, (r.y2 + 1) * scale, colour);
        // Placed just inside the rectangle's top-left corner, with a black rim so it reads over
        // any sprite colour.
        draw_label(p, r.x1 * scale + 1, r.y1 * scale + 1, labels[static_cast<std::size_t>(i)], label_size, colour,
                   &LABEL_RIM);
    }

    // The legend.
    const int top = SCREEN_H * scale + 6;
    for (int b = 0; b < BANK_COUNT; ++b) {
        const Bank bank = static_cast<Bank>(b);
        // Uses the positions from the sizing pass, so each entry lands where the height was
        // reserved for it.
        const auto [lx, ly] = legend_at[static_cast<std::size_t>(b)];
        draw_label(p, lx, top + ly * line_h, std::string(1, look_of(bank).letter) + " " + std::string(bank_name(bank)),
                   legend_size, look_of(bank).colour);
    }
    // The note goes on the extra line reserved by the height.
    draw_label(p, 4, top + (line + 1) * line_h, "COLOURS AS THE GAME SHOWS THEM AFTER START-UP", legend_size, 0xFFFFFF);
    return p;
}

}  // namespace vorpel::sheet
