#pragma once
// The desktop icon: the player's sprite, cut from the sheet the way the game
// cuts it and shown in the colours of play, enlarged by a whole factor (so
// every pixel stays a sharp square) and centred on a black square, the
// colour around the play window.

#include <string>
#include <vector>

#include "tools/sheet/label_font.h"

namespace vorpel::sheet {

constexpr int MIN_ICON_SIZE = 16;
constexpr int MAX_ICON_SIZE = 1024;

// The player slot the icon shows: facing right, first walking frame.
constexpr int ICON_PLAYER_SLOT = 6;

// Draws a size x size icon from the sheet file's bytes; false with a message
// when the sheet cannot be read or its player sprite is blank.
bool draw_icon(const std::vector<unsigned char>& sheet_bytes, int size, RgbPicture& picture, std::string& error);

}  // namespace vorpel::sheet
