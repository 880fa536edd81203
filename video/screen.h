#pragma once
// The screen the game draws on: 320 x 200 pixels, each an attribute 0..15
// that the palette turns into one of the 16 RGBI colours. The pages, the
// platform seam that shows them and the tools that read and write pictures
// all speak of it in these types.

#include <array>
#include <cstdint>

namespace vorpel {

constexpr int SCREEN_W = 320;
constexpr int SCREEN_H = 200;
using PagePixels = std::array<uint8_t, SCREEN_W * SCREEN_H>;  // one attribute 0..15 per pixel
using Palette = std::array<uint8_t, 16>;                      // attribute -> colour number 0..15

// The standard 16-colour RGBI colours, 0xRRGGBB, by colour number.
constexpr std::array<uint32_t, 16> RGBI_COLOURS = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace vorpel
