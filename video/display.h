#pragma once
// The paged 16-colour screen: two pages of 320 x 200 attributes, a palette
// applied only when the picture is shown, and a clip window (the view).
// Everything draws on page 0; page 1 is what the monitor shows, and only
// copy_page writes it. Coordinates are absolute screen pixels whatever the
// view. Calls that the game would never make with its own arguments are
// refused with error 5 and draw nothing.

#include <cstdint>
#include <vector>

#include "video/screen.h"
#include "video/sprite.h"

namespace vorpel {

struct View {
    int x1 = 0, y1 = 0, x2 = SCREEN_W - 1, y2 = SCREEN_H - 1;
    bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// The pen of the turtle strings (video/turtle.h): a fixed-point position in
// 1/256 pixel, the colour of its lines and the rotation of its steps. Every
// operation that names a point puts the pen on that pixel's centre.
struct Pen {
    int32_t x = 0;  // pixel * 256 + fraction
    int32_t y = 0;
    int colour = 15;
    int angle = 0;  // degrees, 0..360
    // c1 = cos, c2 = -a sin, c3 = sin / a of the angle, with a = 213/256 the
    // pixel aspect of the 320 x 200 screen.
    float c1 = 1.0f, c2 = 0.0f, c3 = 0.0f;
    bool blind = false;  // the next step moves without drawing
};

class Display {
public:
    Display();

    void open_display();

    void copy_page(int source, int destination);
    void set_palette(int attribute, int colour);
    void set_view(int x1, int y1, int x2, int y2);
    void reset_view();
    void clear_view();
    void plot(int x, int y, int colour);
    void draw_box(int x1, int y1, int x2, int y2, int colour);
    void flood_fill(int x, int y, int paint, int border);

    Sprite capture_sprite(int x1, int y1, int x2, int y2) const;
    void blit_sprite(int x, int y, const Sprite& sprite, BlitMode mode);

    // Reading back, for the presentation, the runner and the tests.
    const PagePixels& page(int n) const { return n == 0 ? draw_ : shown_; }
    uint8_t pixel(int page_number, int x, int y) const {
        return page(page_number)[static_cast<std::size_t>(y * SCREEN_W + x)];
    }
    const Palette& palette() const { return palette_; }
    const View& view() const { return view_; }
    Pen& pen() { return pen_; }

    // True once after page 1 or the palette changed: the picture must be
    // shown again.
    bool take_shown_changed();

private:
    PagePixels draw_{};
    PagePixels shown_{};
    Palette palette_{};
    View view_{};
    Pen pen_{};
    bool shown_changed_ = true;

    // A run of columns [left, right] of row y; on the fill's stack, a span
    // still to explore, reached from row y - dy.
    struct FillSpan {
        int y, left, right, dy;
    };
    // Fills the region around the seed with the border attribute; with
    // NOTE_RUNS, also lists the runs it painted in fill_runs_.
    template <bool NOTE_RUNS>
    void fill_region(int x, int y, uint8_t b);
    std::vector<FillSpan> fill_stack_;  // kept between fills: no allocation in play
    std::vector<FillSpan> fill_runs_;
};

}  // namespace vorpel
