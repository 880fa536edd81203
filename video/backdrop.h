#pragma once

#include "video/display.h"

namespace vorpel {

// The standard backdrop of the menu and game screens, drawn with the view
// (50, 0)-(275, 199) in force: the view in attribute 3 (shown black) around
// the light-grey play window (81, 21)-(242, 182).
void draw_backdrop(Display& display);

}  // namespace vorpel
