#pragma once
// A page seen through a palette: the one conversion from attributes to
// colours, shared by the window, the screenshots and the art tools.

#include <cstdint>
#include <vector>

#include "video/screen.h"

namespace vorpel {

// The palette that shows attribute n in standard colour n, for pictures that
// must say exactly which attribute each pixel holds.
constexpr Palette IDENTITY_PALETTE = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// The colour 0xRRGGBB that an attribute shows through a palette.
inline uint32_t colour_of(const Palette& palette, unsigned attribute) { return RGBI_COLOURS[palette[attribute & 15u]]; }

// Every pixel of a page through a palette into `out` (SCREEN_W * SCREEN_H
// pixels, row by row), as 0xRRGGBB with `alpha` in the top byte: 0 for plain
// RGB, 0xFF000000 for the window's opaque ARGB.
void page_to_rgb(const PagePixels& page, const Palette& palette, uint32_t* out, uint32_t alpha = 0);

// The same into a new picture of 0xRRGGBB pixels.
std::vector<uint32_t> page_to_rgb(const PagePixels& page, const Palette& palette);

}  // namespace vorpel
