#pragma once
// A mock play scene for judging the art as the player sees it: two game
// screens side by side, drawn with the game's own sprite cutting and blits
// and shown in the play palette (the floor, attribute 0, green; attribute 11
// black). The left screen holds a small maze in each wall style with every
// combination of neighbours; the right one the items, gates, doors, the
// extra walls, a message panel and a status line.

#include <string>
#include <vector>

#include "tools/sheet/label_font.h"

namespace vorpel::sheet {

// Draws the scene from the sheet file's bytes; false with a message when the
// sheet cannot be read.
bool draw_mock_scene(const std::vector<unsigned char>& sheet_bytes, RgbPicture& picture, std::string& error);

// The mock maze of one style: '#' for a wall cell. It has every combination
// of wall neighbours at least once.
const std::vector<std::string>& mock_maze();

}  // namespace vorpel::sheet
