/*
 * Converts a page of attributes into packed colours through a palette: the pointer form fills the
 * caller's memory with alpha ORed in, and the vector form allocates a picture with alpha 0.
 */
#include "video/page_colours.h"

namespace vorpel {

void page_to_rgb(const PagePixels& page, const Palette& palette, uint32_t* out, uint32_t alpha) {
    // Sixteen lookups once, then one per pixel.
    uint32_t lut[16];
    for (unsigned a = 0; a < 16; ++a) lut[a] = alpha | colour_of(palette, a);
    // Masking with 15 keeps any byte inside the 16-entry table.
    for (std::size_t i = 0; i < page.size(); ++i) out[i] = lut[page[i] & 15u];
}

std::vector<uint32_t> page_to_rgb(const PagePixels& page, const Palette& palette) {
    std::vector<uint32_t> rgb(page.size());
    page_to_rgb(page, palette, rgb.data());
    return rgb;
}

}  // namespace vorpel
