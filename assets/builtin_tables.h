#pragma once
// The game's built-in tables, held as constant data. Every slot that a table
// does not fill holds 0 (or the empty string), and every access is checked.

#include "runtime/int16.h"
#include "runtime/table.h"

namespace vorpel {

// Pixel values 241..255 of sheet runs -> attributes (slots 15 and 16 stay 0).
extern const Table<Int16, 17> pcx_colour_map;

// Character code -> glyph number of the bitmap and vector fonts (slot 256 stays 0).
extern const Table<Int16, 257> glyph_of_char;

}  // namespace vorpel
