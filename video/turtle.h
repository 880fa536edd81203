#pragma once
// Turtle drawing strings: a pen moved from the current point in relative
// steps, each step turned by the pen's angle and drawn as a line. The strings
// use a small command language:
//   U D L R E F G H [n]  step n (default 1) up, down, left, right, or
//                        diagonally up-right, down-right, down-left, up-left
//   B                    the next step moves without drawing
//   C n                  colour of the lines, 0..15
//   TA n                 angle in degrees, -360..360, counter-clockwise
// Letters may be in either case; blanks and tabs are ignored everywhere. A
// number is a run of signs ('+' ignored, each '-' negating) and then digits.
// Anything else is refused with error 5 before the pen moves or a pixel is set.

#include <string_view>

#include "video/display.h"

namespace vorpel {

void run_turtle(Display& display, std::string_view commands);

}  // namespace vorpel
