#pragma once
// Pictures as PNG files, for the runner's screenshots and the art tools.

#include <cstdint>
#include <string>
#include <vector>

namespace vorpel {

// What a PNG written keeps of each pixel: its colour, or its colour and its
// opacity (an icon standing on transparency).
enum class PngChannels { rgb, rgba };

// Writes a PNG of w x h pixels (0xAARRGGBB each; the alpha byte only with
// PngChannels::rgba); returns false with a reason on failure.
bool write_png(const std::string& path, int w, int h, const std::vector<uint32_t>& pixels, std::string& error,
               PngChannels channels = PngChannels::rgb);

// The widest and highest picture read_png takes unless told otherwise: the
// largest preview the sheet tool makes is well inside it.
constexpr int MAX_PNG_SIDE = 8192;

// Reads a PNG into 0xRRGGBB pixels (alpha ignored); returns false with a
// reason on failure. A picture wider than max_w or higher than max_h is
// refused from its header, before anything is decoded: w and h then tell
// its size.
bool read_png(const std::string& path, int& w, int& h, std::vector<uint32_t>& rgb, std::string& error,
              int max_w = MAX_PNG_SIDE, int max_h = MAX_PNG_SIDE);

}  // namespace vorpel
