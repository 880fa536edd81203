#pragma once
// The art sources: text files of sprite blocks, one character per pixel.
//
//   # a comment line; blank lines are ignored
//   sprite tile_sprites 3
//   ..3333..
//   .3eeee3.
//
// A block is the header "sprite <bank> <slot>" and then exactly as many rows
// as the slot's rectangle is high, each exactly as wide. '.' is attribute 0,
// '1'..'9' are 1..9 and 'a'..'f' are 10..15. Slots that are cut from another
// slot's picture (death frames 0..3 and 15..20) are never written.

#include <array>
#include <string>
#include <vector>

#include "assets/sheet_layout.h"
#include "video/screen.h"

namespace vorpel::sheet {

struct ArtBlock {
    bool present = false;
    std::string where;            // "file:line" of its header
    std::vector<uint8_t> pixels;  // w * h attributes, row by row
};

// The blocks by layout entry.
using ArtSet = std::array<ArtBlock, SHEET_SPRITES>;

// Adds the blocks of one file's text; every fault is a message
// "file:line: what", and a faulty block is left out.
void parse_art(const std::string& text, const std::string& file_name, ArtSet& art, std::vector<std::string>& errors);

// Reads every *.txt of the directory, in name order.
void read_art_dir(const std::string& dir, ArtSet& art, std::vector<std::string>& errors);

// Paints the sheet: every block in its rectangle, 0 everywhere else. A slot
// without a block is an error naming it, unless missing slots are allowed
// (they stay blank).
void paint_sheet(const ArtSet& art, bool allow_missing, PagePixels& page, std::vector<std::string>& errors);

// The art character of an attribute 0..15.
char art_char(int attribute);

}  // namespace vorpel::sheet
