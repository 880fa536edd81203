#pragma once
// Reading the sprite sheet (its format: pcx_format.h). Runs carry the pixel
// values 241..255, which the colour map turns into attributes, and every
// other byte is a single pixel whose value is its attribute.

#include <string>
#include <vector>

#include "assets/pcx_format.h"
#include "runtime/int16.h"
#include "runtime/table.h"
#include "video/display.h"

namespace vorpel {

using ColourMap = Table<Int16, 17>;

// Decodes an encoded picture (header included) onto the draw page with plot.
// Bytes past the end read as 0. A run value outside 241..255 raises error 9.
void decode_pcx(Display& display, const std::vector<unsigned char>& bytes, const ColourMap& pcx_colour_map);

// How many of the picture's 64,000 pixels the encoded bytes hold before they
// run out (at most 64,000); a run whose value byte is missing holds none.
int pcx_pixels_held(const std::vector<unsigned char>& bytes);

// Opens and decodes the named file. A file that cannot be opened raises its
// file error (53 when it is missing: a missing sheet is reported, not
// created), and a file that ends before its last pixel raises error 62 naming
// how many it held: a partial sheet would start a game of blank sprites.
void load_pcx(Display& display, const std::string& file_name, const ColourMap& pcx_colour_map);

}  // namespace vorpel
