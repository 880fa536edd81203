#pragma once
// The credits screen: one line of vector lettering scrolled from right to
// left along a wave through a band 71 pixels high around centre_y, each letter
// turned to follow the slope of the wave. Runs until a key is pressed (the key
// is used up) and leaves the view set to the band.

#include <string_view>

#include "machine/machine.h"

namespace vorpel {

// The text may hold at most 94 characters, none of them without a vector
// glyph ("*" and the cursor, code 179); anything else is refused with error 5
// before the screen changes.
void run_credits(Machine& machine, float centre_y, std::string_view text);

}  // namespace vorpel
