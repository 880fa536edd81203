#pragma once
// A sprite: a rectangle of attributes, captured from the draw page and drawn
// back whole in one of five combining modes. No mask, no transparent colour:
// with OR and XOR a zero pixel simply leaves the page as it was.

#include <cstdint>
#include <vector>

namespace vorpel {

enum BlitMode { BLIT_OR = 0, BLIT_AND = 1, BLIT_INVERT = 2, BLIT_COPY = 3, BLIT_XOR = 4 };

struct Sprite {
    int w = 0;
    int h = 0;
    std::vector<uint8_t> pixels;  // w * h attributes, row by row

    bool empty() const { return w == 0 || h == 0; }
    uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * w + x)]; }
    bool operator==(const Sprite&) const = default;
};

}  // namespace vorpel
