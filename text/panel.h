#pragma once
// Framed panels of tiles and the message box drawn on them.

#include <string>
#include <string_view>

#include "assets/sprite_banks.h"
#include "machine/machine.h"

namespace vorpel {

// A framed, filled rectangle of 8 x 8 panel tiles between these cell
// coordinates (half cells allowed), on the draw page.
void draw_panel(Display& display, const SpriteBanks& banks, float left, float top, float right, float bottom);

// Shows the text in a panel centred over the picture on view, waits for a key
// and returns it as poll_key gave it. Lines break every 24 characters
// (message_lines, runtime/message_text.h).
std::string show_message(Machine& machine, const SpriteBanks& banks, std::string_view text);

}  // namespace vorpel
