#pragma once
// The roles of the 201 layout rectangles for the art tools. Most slots have a
// picture of their own; a few are cut from another slot's picture (the first
// death frames are player frames, and the later death frames are ever smaller
// crops of one picture), so they are never drawn on their own.

#include <string>
#include <vector>

#include "assets/sheet_layout.h"
#include "video/screen.h"

namespace vorpel::sheet {

// "tile_sprites 12"
std::string slot_name(const SheetRect& r);

// For layout entry i: -1 when it has a picture of its own, otherwise the
// layout entry whose picture contains it.
int picture_source(int index);

// Sorted slot numbers as ranges: "0..3, 7, 9..12".
std::string slot_ranges(const std::vector<int>& slots);

// The layout entry of a bank and slot, or -1.
int layout_index(Bank bank, int slot);

// True for the pixels that lie inside some rectangle of the layout.
const std::vector<bool>& used_pixels();

// Problems of a decoded sheet's content: sprites with their own picture that
// are entirely blank (one line per bank), and pixels outside every sprite
// that are not 0.
std::vector<std::string> content_problems(const PagePixels& page);

}  // namespace vorpel::sheet
