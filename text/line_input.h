#pragma once
// One line of typed text on the graphics screen: the custom level's file name
// and the player's name for the hall of fame.

#include <string>
#include <string_view>

#include "assets/sprite_banks.h"
#include "machine/machine.h"

namespace vorpel {

// Draws a panel with the prompt (its last character is the cursor) and lets
// the player type up to max_length characters, echoed in a 12-character
// window. Returns the entry, upper-cased, on Enter, or "" on Esc. Keys typed
// before the call are discarded. An extended key is taken as its two
// characters, a zero and the scan code.
std::string input_line(Machine& machine, const SpriteBanks& banks, std::string_view prompt, float max_length);

}  // namespace vorpel
