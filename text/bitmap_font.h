#pragma once
// Text on the graphics screen: 8 x 8 glyphs drawn by copy, side by side. The
// first character lands 8 pixels right of x.

#include <string_view>

#include "assets/sprite_banks.h"
#include "video/display.h"

namespace vorpel {

void draw_text(Display& display, const SpriteBanks& banks, float x, float y, std::string_view text);

}  // namespace vorpel
