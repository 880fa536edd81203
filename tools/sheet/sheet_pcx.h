#pragma once
// The sprite sheet as a file: a standard 320 x 200, 8-bit PCX picture that
// also obeys the game's own reading rule (every run carries a value 241..255,
// every other pixel is one byte 0..15), with a 256-colour palette at its end
// that gives each pixel value the colour the game shows after start-up, so
// common image tools open it as the game would show it.

#include <string>
#include <vector>

#include "assets/pcx_format.h"
#include "video/screen.h"

namespace vorpel::sheet {

constexpr int PCX_PALETTE_SIZE = 769;  // the byte 12, then 256 RGB triples

// The colour number each attribute shows once start-up has cut the sheet.
Palette startup_palette();

// The RGB colour a pixel value of the file shows after start-up: 0..15
// through the start-up palette, runs' 241..255 through the colour map first.
uint32_t pixel_value_colour(int value);

// Encodes a page of attributes; repeated pixels become runs where the
// attribute has a run value.
std::vector<unsigned char> encode_pcx(const PagePixels& page);

// Decodes with the game's own decoder. A file the game cannot read, or one
// that is not a PCX picture at all, gives false and a message.
bool decode_sheet(const std::vector<unsigned char>& bytes, PagePixels& page, std::string& error);

// Everything in the file that breaks the game's rules or the PCX standard,
// one line per problem (at most a few of each kind); empty for a good file.
std::vector<std::string> pcx_problems(const std::vector<unsigned char>& bytes);

// Reads and decodes a sheet file: read_whole_file then decode_sheet.
bool load_sheet(const std::string& path, PagePixels& page, std::string& error);

}  // namespace vorpel::sheet
