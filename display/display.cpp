/*
 * Draws the game's pictures on a 320 x 200 drawing page of attributes and publishes them to a
 * second, shown page. Drawing calls work only on the drawing page, clip to the view rectangle, and
 * move a pen kept in 1/256 pixel units at the centre of a pixel. copy_page and set_palette raise a
 * changed flag that take_shown_changed reads and clears, so the picture is shown only after
 * something visible changed. Arguments out of range go to raise_error with code 5.
 */
#include "display/display.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "runtime/game_error.h"

namespace vorpel {

namespace {
// This is a row-major index with no bounds check; callers first check the point against the screen
// or the view.
std::size_t at(int x, int y) { return static_cast<std::size_t>(y * SCREEN_W + x); }
bool on_screen(int x, int y) { return x >= 0 && x < SCREEN_W && y >= 0 && y < SCREEN_H; }
}  // namespace

// A display starts as open_display leaves it: both pages blank, the palette
// the identity, the view the whole screen.
Display::Display() { open_display(); }

void Display::open_display() {
    draw_.fill(0);
    shown_.fill(0);
    for (int i = 0; i < 16; ++i) palette_[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i);
    view_ = View{};
    pen_ = Pen{};
    // The pen starts at the screen's centre: (160 * 256 + 128, 100 * 256 + 128) = (41088, 25728).
    pen_.x = (SCREEN_W / 2) * 256 + 128;
    pen_.y = (SCREEN_H / 2) * 256 + 128;
    // The flag is set so a fresh display is shown once, even though both pages are blank.
    shown_changed_ = true;
}

void Display::copy_page(int source, int destination) {
    if (source < 0 || source > 1 || destination < 0 || destination > 1)
        raise_error(5, "copy_page(" + std::to_string(source) + ", " + std::to_string(destination) + ")");
    if (source == destination) return;
    // Page 0 is the drawing page and page 1 is the shown page.
    if (destination == 1) {
        // Copying an unchanged picture leaves the flag down, so it causes no redraw.
        if (std::memcmp(shown_.data(), draw_.data(), shown_.size()) == 0) return;  // nothing new to show
        shown_ = draw_;
        shown_changed_ = true;
    } else {
        // Copying back into the drawing page changes nothing that is seen, so the flag is left
        // alone.
        draw_ = shown_;
    }
}

void Display::set_palette(int attribute, int colour) {
    if (attribute < 0 || attribute > 15 || colour < 0 || colour > 15)
        raise_error(5, "set_palette(" + std::to_string(attribute) + ", " + std::to_string(colour) + ")");
    auto& entry = palette_[static_cast<std::size_t>(attribute)];
    // Only a real change of an entry raises the flag.
    if (entry != colour) {
        entry = static_cast<uint8_t>(colour);
        shown_changed_ = true;
    }
}

void Display::set_view(int x1, int y1, int x2, int y2) {
    if (!on_screen(x1, y1) || !on_screen(x2, y2) || x1 == x2 || y1 == y2)
        raise_error(5, "set_view(" + std::to_string(x1) + ", " + std::to_string(y1) + ", " + std::to_string(x2) + ", " +
                           std::to_string(y2) + ")");
    // Corners may come in any order and are stored sorted, and the view includes its edges: (10,
    // 20, 0, 5) covers x 0..10 and y 5..20. Equal x or equal y is refused, so a view is at least 2
    // pixels each way.
    view_ = View{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

void Display::reset_view() { view_ = View{}; }

void Display::clear_view() {
    // The width counts both edges, so a view from x 10 to 19 clears 10 pixels of each row to
    // attribute 0.
    const int w = view_.x2 - view_.x1 + 1;
    for (int y = view_.y1; y <= view_.y2; ++y) std::memset(&draw_[at(view_.x1, y)], 0, static_cast<std::size_t>(w));
}

void Display::plot(int x, int y, int colour) {
    // Colours up to 255 are accepted and clamped, so 200 plots attribute 15.
    if (colour < 0 || colour > 255) raise_error(5, "plot colour " + std::to_string(colour));
    // The pen follows every named point, inside the view or not.
    pen_.x = x * 256 + 128;
    pen_.y = y * 256 + 128;
    if (view_.contains(x, y)) draw_[at(x, y)] = static_cast<uint8_t>(colour > 15 ? 15 : colour);
}

void Display::draw_box(int x1, int y1, int x2, int y2, int colour) {
    if (colour < 0 || colour > 255) raise_error(5, "draw_box colour " + std::to_string(colour));
    const auto c = static_cast<uint8_t>(colour > 15 ? 15 : colour);
    // The corners are sorted first, so the pen ends on the bottom-right corner whatever order they
    // came in.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    auto put = [&](int x, int y) {
        if (view_.contains(x, y)) draw_[at(x, y)] = c;
    };
    for (int x = x1; x <= x2; ++x) {
        put(x, y1);
        put(x, y2);
    }
    // The side loop runs strictly between the top and bottom rows, so no corner is drawn twice.
    for (int y = y1 + 1; y < y2; ++y) {
        put(x1, y);
        put(x2, y);
    }
    pen_.x = x2 * 256 + 128;
    pen_.y = y2 * 256 + 128;
}

void Display::flood_fill(int x, int y, int paint, int border) {
    if (paint < 0 || paint > 15 || border < 0 || border > 15)
        raise_error(5, "flood_fill(" + std::to_string(paint) + ", " + std::to_string(border) + ")");
    // A seed outside the view, or on a border pixel, paints nothing.
    if (!view_.contains(x, y)) return;
    const auto b = static_cast<uint8_t>(border);
    const auto p = static_cast<uint8_t>(paint);
    if (draw_[at(x, y)] == b) return;

    // Scanline fill with an explicit stack. When the paint is the border
    // (the game's only case), painted pixels stop the fill by themselves;
    // otherwise filled pixels are marked by a high bit that no attribute uses,
    // and the marks are taken off at the end.
    constexpr uint8_t DONE = 0x80;
    const uint8_t mark = p == b ? 0 : DONE;
    // When paint differs from border, a pixel already in the paint colour is still fillable, so
    // filled pixels need the mark; without it the same spans would be pushed and filled again
    // forever.
    auto fillable = [&](int px, int py) {
        uint8_t v = draw_[at(px, py)];
        return v != b && (v & DONE) == 0;
    };
    fill_stack_.clear();
    // The stack holds linear positions, y * SCREEN_W + x.
    fill_stack_.push_back(y * SCREEN_W + x);
    int top = y, bottom = y;
    while (!fill_stack_.empty()) {
        const int pos = fill_stack_.back();
        fill_stack_.pop_back();
        const int sy = pos / SCREEN_W, sx = pos % SCREEN_W;
        // A position can be pushed more than once before it is filled, and this recheck drops the
        // later copies.
        if (!fillable(sx, sy)) continue;
        int left = sx, right = sx;
        while (left - 1 >= view_.x1 && fillable(left - 1, sy)) --left;
        while (right + 1 <= view_.x2 && fillable(right + 1, sy)) ++right;
        // With paint 4 and border 15 the span is written as 0x84 until the marks are taken off.
        std::memset(&draw_[at(left, sy)], p | mark, static_cast<std::size_t>(right - left + 1));
        // top and bottom record the rows touched, so the unmarking pass scans only those rows.
        top = std::min(top, sy);
        bottom = std::max(bottom, sy);
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < view_.y1 || ny > view_.y2) continue;
            bool in_run = false;
            for (int i = left; i <= right; ++i) {
                bool f = fillable(i, ny);
                // Only the first pixel of each fillable run in the next row is pushed; the span
                // walk widens it once it is popped.
                if (f && !in_run) fill_stack_.push_back(ny * SCREEN_W + i);
                in_run = f;
            }
        }
    }
    if (mark == 0) return;
    // The high bit is cleared across the whole view width of each touched row, not only on the
    // filled spans.
    for (int row = top; row <= bottom; ++row)
        for (int i = view_.x1; i <= view_.x2; ++i) draw_[at(i, row)] &= static_cast<uint8_t>(~DONE);
}

Sprite Display::capture_sprite(int x1, int y1, int x2, int y2) const {
    // Both corners must be on the screen, but the view is not checked; the pixels come from the
    // drawing page.
    if (!on_screen(x1, y1) || !on_screen(x2, y2))
        raise_error(5, "capture_sprite(" + std::to_string(x1) + ", " + std::to_string(y1) + ", " + std::to_string(x2) +
                           ", " + std::to_string(y2) + ")");
    const int left = std::min(x1, x2), top = std::min(y1, y2);
    Sprite s;
    // The size includes both corners: (10, 5) and (3, 8) give an 8 x 4 sprite taken from (3, 5).
    s.w = std::abs(x2 - x1) + 1;
    s.h = std::abs(y2 - y1) + 1;
    s.pixels.resize(static_cast<std::size_t>(s.w * s.h));
    for (int j = 0; j < s.h; ++j)
        std::memcpy(&s.pixels[static_cast<std::size_t>(j * s.w)], &draw_[at(left, top + j)],
                    static_cast<std::size_t>(s.w));
    return s;
}

void Display::blit_sprite(int x, int y, const Sprite& sprite, BlitMode mode) {
    if (sprite.empty()) raise_error(5, "blit_sprite of an empty sprite");
    // xr and yr are the last column and row covered: an 8 x 4 sprite at (3, 5) ends at (10, 8).
    const int xr = x + sprite.w - 1, yr = y + sprite.h - 1;
    // A sprite is drawn whole or not at all: its top-left must be on the
    // screen and its bottom-right inside the view. The view's top and left
    // edges do not clip it.
    if (x < 0 || y < 0 || !view_.contains(xr, yr))
        raise_error(5, "blit_sprite at (" + std::to_string(x) + ", " + std::to_string(y) + ") of " +
                           std::to_string(sprite.w) + "x" + std::to_string(sprite.h) + " leaves the view");
    const auto w = static_cast<std::size_t>(sprite.w);
    for (int j = 0; j < sprite.h; ++j) {
        uint8_t* d = &draw_[at(x, y + j)];
        const uint8_t* s = &sprite.pixels[static_cast<std::size_t>(j) * w];
        switch (mode) {
            case BLIT_OR:
                for (std::size_t i = 0; i < w; ++i) d[i] = static_cast<uint8_t>(d[i] | s[i]);
                break;
            case BLIT_AND:
                for (std::size_t i = 0; i < w; ++i) d[i] = static_cast<uint8_t>(d[i] & s[i]);
                break;
            case BLIT_INVERT:
                // BLIT_INVERT writes the sprite's pixel complemented within four bits, so 3
                // becomes 12.
                for (std::size_t i = 0; i < w; ++i) d[i] = static_cast<uint8_t>(~s[i] & 15);
                break;
            case BLIT_COPY: std::memcpy(d, s, w); break;
            case BLIT_XOR:
                for (std::size_t i = 0; i < w; ++i) d[i] = static_cast<uint8_t>(d[i] ^ s[i]);
                break;
            default: raise_error(5, "blit mode " + std::to_string(static_cast<int>(mode)));
        }
    }
    // The pen moves to the sprite's top-left, not to its far corner.
    pen_.x = x * 256 + 128;
    pen_.y = y * 256 + 128;
}

bool Display::take_shown_changed() {
    // Reading clears the flag, so each change is reported once.
    bool changed = shown_changed_;
    shown_changed_ = false;
    return changed;
}

}  // namespace vorpel
