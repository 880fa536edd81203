#pragma once
// The desktop icon: the player's sprite, cut from the sheet the way the game
// cuts it and shown in the colours of play, enlarged by a whole factor (so
// every pixel stays a sharp square) and centred on transparency, so that it
// stands on any desktop's background as the player stands on the floor.

#include <cstdint>
#include <string>
#include <vector>

namespace vorpel::sheet {

constexpr int MIN_ICON_SIZE = 16;
constexpr int MAX_ICON_SIZE = 1024;

// The player slot the icon shows: facing right, first walking frame.
constexpr int ICON_PLAYER_SLOT = 6;

// A picture with transparency, the icon's alone among the tools' pictures.
struct IconPicture {
    int w = 0, h = 0;
    std::vector<uint32_t> argb;  // 0xAARRGGBB, row by row: alpha 0xFF where painted, 0 around the sprite
};

// How the player stands in the square: on transparency (the desktop's
// icons), or on the floor of the game filling the whole square, within the
// middle 56 % of it (a "maskable" icon, which a phone cuts to its own shape:
// the circle of 80 % of the side it keeps holds that square).
enum class IconStyle { clear, maskable };
constexpr int MASKABLE_SAFE_PERCENT = 56;

// Draws a size x size icon from the sheet file's bytes; false with a message
// when the sheet cannot be read or its player sprite is blank.
bool draw_icon(const std::vector<unsigned char>& sheet_bytes, int size, IconPicture& picture, std::string& error,
               IconStyle style = IconStyle::clear);

// Writes the icon as an RGBA PNG, replacing the file in one step; false with
// a message when it cannot.
bool write_icon_png(const std::string& path, const IconPicture& picture, std::string& error);

}  // namespace vorpel::sheet
