#include "video/display.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "runtime/game_error.h"
#include "video/pixel_words.h"

namespace vorpel {

namespace {
std::size_t at(int x, int y) { return static_cast<std::size_t>(y * SCREEN_W + x); }
bool on_screen(int x, int y) { return x >= 0 && x < SCREEN_W && y >= 0 && y < SCREEN_H; }

// Spans the fill's stack holds before it must grow: enough for the game's
// pictures, so that play allocates nothing.
constexpr std::size_t FILL_STACK_START = 1024;

// Combines a w x h sprite into the page, row by row, eight pixels at a time:
// op works on every byte of a word alone. A row whose width is no multiple of
// eight ends with its last eight pixels once more; they are read before the
// row is written, so the pixels they share with the last whole word come out
// the same twice (even with XOR), and the processor never has to wait for a
// word it is still writing. Rows narrower than a word go pixel by pixel.
template <typename Op>
void combine_rows(uint8_t* page, const uint8_t* sprite, std::size_t w, std::size_t h, Op op) {
    const std::size_t pitch = SCREEN_W;
    if (w < 8) {
        for (std::size_t j = 0; j < h; ++j, page += pitch, sprite += w)
            for (std::size_t i = 0; i < w; ++i) page[i] = static_cast<uint8_t>(op(page[i], sprite[i]));
        return;
    }
    const std::size_t whole = w / 8 * 8, last = w - 8;
    for (std::size_t j = 0; j < h; ++j, page += pitch, sprite += w) {
        const uint64_t end = op(load_pixels(page + last), load_pixels(sprite + last));
        for (std::size_t i = 0; i < whole; i += 8)
            store_pixels(page + i, op(load_pixels(page + i), load_pixels(sprite + i)));
        store_pixels(page + last, end);
    }
}
}  // namespace

// A display starts as open_display leaves it: both pages blank, the palette
// the identity, the view the whole screen.
Display::Display() {
    fill_stack_.resize(FILL_STACK_START);
    open_display();
}

void Display::open_display() {
    draw_.fill(0);
    shown_.fill(0);
    for (int i = 0; i < 16; ++i) palette_[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i);
    view_ = View{};
    pen_ = Pen{};
    pen_.x = (SCREEN_W / 2) * 256 + 128;
    pen_.y = (SCREEN_H / 2) * 256 + 128;
    shown_changed_ = true;
}

void Display::copy_page(int source, int destination) {
    if (source < 0 || source > 1 || destination < 0 || destination > 1)
        raise_error(ErrorNumber::illegal_function_call,
                    "copy_page(" + std::to_string(source) + ", " + std::to_string(destination) + ")");
    if (source == destination) return;
    if (destination == 1) {
        if (std::memcmp(shown_.data(), draw_.data(), shown_.size()) == 0) return;  // nothing new to show
        shown_ = draw_;
        shown_changed_ = true;
    } else {
        draw_ = shown_;
    }
}

void Display::set_palette(int attribute, int colour) {
    if (attribute < 0 || attribute > 15 || colour < 0 || colour > 15)
        raise_error(ErrorNumber::illegal_function_call,
                    "set_palette(" + std::to_string(attribute) + ", " + std::to_string(colour) + ")");
    auto& entry = palette_[static_cast<std::size_t>(attribute)];
    if (entry != colour) {
        entry = static_cast<uint8_t>(colour);
        shown_changed_ = true;
    }
}

void Display::set_view(int x1, int y1, int x2, int y2) {
    if (!on_screen(x1, y1) || !on_screen(x2, y2) || x1 == x2 || y1 == y2)
        raise_error(ErrorNumber::illegal_function_call, "set_view(" + std::to_string(x1) + ", " + std::to_string(y1) +
                                                            ", " + std::to_string(x2) + ", " + std::to_string(y2) +
                                                            ")");
    view_ = View{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

void Display::reset_view() { view_ = View{}; }

void Display::clear_view() {
    const int w = view_.x2 - view_.x1 + 1;
    for (int y = view_.y1; y <= view_.y2; ++y) std::memset(&draw_[at(view_.x1, y)], 0, static_cast<std::size_t>(w));
}

void Display::plot(int x, int y, int colour) {
    if (colour < 0 || colour > 255)
        raise_error(ErrorNumber::illegal_function_call, "plot colour " + std::to_string(colour));
    // The pen follows every named point, inside the view or not.
    pen_.x = x * 256 + 128;
    pen_.y = y * 256 + 128;
    if (view_.contains(x, y)) draw_[at(x, y)] = static_cast<uint8_t>(colour > 15 ? 15 : colour);
}

void Display::draw_box(int x1, int y1, int x2, int y2, int colour) {
    if (colour < 0 || colour > 255)
        raise_error(ErrorNumber::illegal_function_call, "draw_box colour " + std::to_string(colour));
    const auto c = static_cast<uint8_t>(colour > 15 ? 15 : colour);
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // The edges clipped to the view: the top and bottom as runs, then the
    // sides between them (counted in 64 bits, so that a corner far off the
    // screen cannot overflow).
    const int left = std::max(x1, view_.x1), right = std::min(x2, view_.x2);
    for (int y : {y1, y2})
        if (left <= right && y >= view_.y1 && y <= view_.y2)
            std::memset(&draw_[at(left, y)], c, static_cast<std::size_t>(right - left + 1));
    const int top = static_cast<int>(std::max<int64_t>(int64_t{y1} + 1, view_.y1));
    const int bottom = static_cast<int>(std::min<int64_t>(int64_t{y2} - 1, view_.y2));
    for (int x : {x1, x2})
        if (x >= view_.x1 && x <= view_.x2)
            for (int y = top; y <= bottom; ++y) draw_[at(x, y)] = c;
    pen_.x = x2 * 256 + 128;
    pen_.y = y2 * 256 + 128;
}

Sprite Display::capture_sprite(int x1, int y1, int x2, int y2) const {
    if (!on_screen(x1, y1) || !on_screen(x2, y2))
        raise_error(ErrorNumber::illegal_function_call, "capture_sprite(" + std::to_string(x1) + ", " +
                                                            std::to_string(y1) + ", " + std::to_string(x2) + ", " +
                                                            std::to_string(y2) + ")");
    const int left = std::min(x1, x2), top = std::min(y1, y2);
    Sprite s;
    s.w = std::abs(x2 - x1) + 1;
    s.h = std::abs(y2 - y1) + 1;
    s.pixels.resize(static_cast<std::size_t>(s.w * s.h));
    for (int j = 0; j < s.h; ++j)
        std::memcpy(&s.pixels[static_cast<std::size_t>(j * s.w)], &draw_[at(left, top + j)],
                    static_cast<std::size_t>(s.w));
    return s;
}

void Display::blit_sprite(int x, int y, const Sprite& sprite, BlitMode mode) {
    if (sprite.empty()) raise_error(ErrorNumber::illegal_function_call, "blit_sprite of an empty sprite");
    const int xr = x + sprite.w - 1, yr = y + sprite.h - 1;
    // A sprite is drawn whole or not at all: its top-left must be on the
    // screen and its bottom-right inside the view. The view's top and left
    // edges do not clip it.
    if (x < 0 || y < 0 || !view_.contains(xr, yr))
        raise_error(ErrorNumber::illegal_function_call, "blit_sprite at (" + std::to_string(x) + ", " +
                                                            std::to_string(y) + ") of " + std::to_string(sprite.w) +
                                                            "x" + std::to_string(sprite.h) + " leaves the view");
    uint8_t* const page = &draw_[at(x, y)];
    const uint8_t* const pixels = sprite.pixels.data();
    const auto w = static_cast<std::size_t>(sprite.w), h = static_cast<std::size_t>(sprite.h);
    switch (mode) {
        case BLIT_OR: combine_rows(page, pixels, w, h, [](uint64_t d, uint64_t s) { return d | s; }); break;
        case BLIT_AND: combine_rows(page, pixels, w, h, [](uint64_t d, uint64_t s) { return d & s; }); break;
        case BLIT_INVERT:
            combine_rows(page, pixels, w, h, [](uint64_t, uint64_t s) { return ~s & (EVERY_BYTE * 15); });
            break;
        case BLIT_COPY: combine_rows(page, pixels, w, h, [](uint64_t, uint64_t s) { return s; }); break;
        case BLIT_XOR: combine_rows(page, pixels, w, h, [](uint64_t d, uint64_t s) { return d ^ s; }); break;
        default: raise_error(ErrorNumber::illegal_function_call, "blit mode " + std::to_string(static_cast<int>(mode)));
    }
    pen_.x = x * 256 + 128;
    pen_.y = y * 256 + 128;
}

bool Display::take_shown_changed() {
    bool changed = shown_changed_;
    shown_changed_ = false;
    return changed;
}

}  // namespace vorpel
