#pragma once
// Pictures as PNG files, for the runner's screenshots and the art tools.

#include <cstdint>
#include <string>
#include <vector>

namespace vorpel {

// Writes an RGB PNG of w x h pixels (0xRRGGBB each); returns false with a
// reason on failure.
bool write_png(const std::string& path, int w, int h, const std::vector<uint32_t>& rgb, std::string& error);

// Reads a PNG into 0xRRGGBB pixels (alpha ignored); returns false with a
// reason on failure.
bool read_png(const std::string& path, int& w, int& h, std::vector<uint32_t>& rgb, std::string& error);

}  // namespace vorpel
