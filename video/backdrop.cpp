/*
 * Clears the view, then draws the backdrop: two flood fills and a box outlined in attribute 7.
 */
#include "video/backdrop.h"

namespace vorpel {

void draw_backdrop(Display& display) {
    display.clear_view();
    display.flood_fill(67, 17, 3, 3);
    display.draw_box(81, 21, 242, 182, 7);
    display.flood_fill(87, 37, 7, 7);
}

}  // namespace vorpel
