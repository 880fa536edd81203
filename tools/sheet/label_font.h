#pragma once
// A tiny 3 x 5 font for the labels of the review pictures: digits, capitals
// and a little punctuation, drawn straight onto RGB pictures. Letters are
// upper-cased; anything else shows as a blank.

#include <cstdint>
#include <string_view>
#include <vector>

namespace vorpel::sheet {

struct RgbPicture {
    int w = 0, h = 0;
    std::vector<uint32_t> rgb;  // 0xRRGGBB, row by row

    void set(int x, int y, uint32_t colour) {
        if (x >= 0 && y >= 0 && x < w && y < h) rgb[static_cast<std::size_t>(y * w + x)] = colour;
    }
    void fill_rect(int x, int y, int rw, int rh, uint32_t colour) {
        for (int j = 0; j < rh; ++j)
            for (int i = 0; i < rw; ++i) set(x + i, y + j, colour);
    }
};

constexpr int LABEL_GLYPH_W = 3;
constexpr int LABEL_GLYPH_H = 5;

// The width in pixels of a label at this size (one column between letters).
int label_width(std::string_view text, int size);

// Draws the label with its top-left at (x, y), each font pixel size x size.
// With an outline colour, every letter gets a one-pixel rim of it so it reads
// on any background.
void draw_label(RgbPicture& picture, int x, int y, std::string_view text, int size, uint32_t colour,
                const uint32_t* outline = nullptr);

}  // namespace vorpel::sheet
