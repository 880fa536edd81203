#pragma once
// The sheet as a PNG for painting programs. The picture shows each attribute
// in its own standard colour (attribute n in colour n), not in the colours of
// a running game, where several attributes look alike: so a painted picture
// says exactly which attribute every pixel has, and export, edit and import
// go round without loss.

#include <cstdint>
#include <string>
#include <vector>

#include "video/screen.h"

namespace vorpel::sheet {

// 0xRRGGBB per pixel, attribute n in RGBI colour n.
std::vector<uint32_t> export_rgb(const PagePixels& page);

// Turns a painted picture back into attributes. Every pixel must be one of
// the 16 colours, and pixels outside every sprite must be black (the game
// never shows them); each fault names its pixel and colour.
bool import_rgb(int w, int h, const std::vector<uint32_t>& rgb, PagePixels& page, std::vector<std::string>& errors);

}  // namespace vorpel::sheet
