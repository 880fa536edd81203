#pragma once
// Pictures as PNG files: the shown page through the palette, for the runner's
// screenshots and the art tools.

#include <cstdint>
#include <string>
#include <vector>

#include "display/platform.h"

namespace vorpel {

// 0xRRGGBB per pixel of a page seen through a palette.
std::vector<uint32_t> page_to_rgb(const PagePixels& page, const Palette& palette);

// Writes an RGB PNG of w x h pixels (0xRRGGBB each); returns false with a
// reason on failure.
bool write_png(const std::string& path, int w, int h, const std::vector<uint32_t>& rgb, std::string& error);

// Reads a PNG into 0xRRGGBB pixels (alpha ignored); returns false with a
// reason on failure.
bool read_png(const std::string& path, int& w, int& h, std::vector<uint32_t>& rgb, std::string& error);

}  // namespace vorpel
