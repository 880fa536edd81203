// The flood fill: the 4-connected region around the seed of pixels that are
// not of the border attribute, inside the view, painted in one go.
//
// The frame loop repaints the play window's surround with it every frame, so
// it works on whole runs: a run of a row is read and painted eight pixels at
// a time up to the border attribute, and each painted run leaves one pending
// span per neighbouring row to explore. A span pending for the row the run
// came from covers only the columns where the run reaches past its parent,
// since the parent itself is painted already.

#include <algorithm>
#include <cstring>
#include <string>

#include "runtime/game_error.h"
#include "video/display.h"
#include "video/pixel_words.h"

namespace vorpel {

namespace {

// The row scans read eight pixels at once, XORed with the border attribute
// in every byte (bs): a border pixel is then a zero byte. Those that paint
// write each word back as soon as it holds no border, so a run is read and
// painted in one pass.

// Paints from column x rightwards, up to the first border pixel or past
// `last`, and returns that column.
inline int paint_right(uint8_t* row, int x, int last, uint8_t b, uint64_t bs) {
    // Open stretches two words at a time.
    for (; x + 15 <= last; x += 16) {
        const uint64_t d0 = load_pixels(row + x) ^ bs, d1 = load_pixels(row + x + 8) ^ bs;
        if ((((d0 - EVERY_BYTE) & ~d0) | ((d1 - EVERY_BYTE) & ~d1)) & HIGH_BITS) break;
        store_pixels(row + x, bs);
        store_pixels(row + x + 8, bs);
    }
    for (; x + 7 <= last; x += 8) {
        const uint64_t v = load_pixels(row + x), d = v ^ bs;
        // Flags every zero byte, and maybe bytes above one, never below: the
        // lowest flag is the first border pixel.
        const uint64_t zeros = (d - EVERY_BYTE) & ~d & HIGH_BITS;
        if (zeros != 0) {
            const int n = std::countr_zero(zeros) / 8;  // the pixels before it
            const uint64_t before = (uint64_t{1} << (8 * n)) - 1;
            store_pixels(row + x, (v & ~before) | (bs & before));
            return x + n;
        }
        store_pixels(row + x, bs);
    }
    for (; x <= last && row[x] != b; ++x) row[x] = b;
    return x;
}

// Paints from column x leftwards, down to the first border pixel or past
// `first`, and returns that column.
inline int paint_left(uint8_t* row, int x, int first, uint8_t b, uint64_t bs) {
    for (; x - 7 >= first; x -= 8) {
        const uint64_t v = load_pixels(row + x - 7);
        const uint64_t zeros = nonzero_bytes(v ^ bs) ^ HIGH_BITS;  // exact: the highest flag counts
        if (zeros != 0) {
            const int top = 63 - std::countl_zero(zeros);  // the border pixel's high bit
            const uint64_t after = ~((uint64_t{2} << top) - 1);
            store_pixels(row + x - 7, (v & ~after) | (bs & after));
            return x - 7 + top / 8;
        }
        store_pixels(row + x - 7, bs);
    }
    for (; x >= first && row[x] != b; --x) row[x] = b;
    return x;
}

// The first column in [x, last] whose pixel is not the border, or last + 1:
// skips what is painted already.
inline int fillable_right(const uint8_t* row, int x, int last, uint8_t b, uint64_t bs) {
    for (; x + 7 <= last; x += 8) {
        const uint64_t d = load_pixels(row + x) ^ bs;
        if (d != 0) return x + std::countr_zero(d) / 8;
    }
    while (x <= last && row[x] == b) ++x;
    return x;
}

}  // namespace

void Display::flood_fill(int x, int y, int paint, int border) {
    if (paint < 0 || paint > 15 || border < 0 || border > 15)
        raise_error(ErrorNumber::illegal_function_call,
                    "flood_fill(" + std::to_string(paint) + ", " + std::to_string(border) + ")");
    if (!view_.contains(x, y)) return;
    const auto b = static_cast<uint8_t>(border);
    const auto p = static_cast<uint8_t>(paint);
    if (draw_[static_cast<std::size_t>(y * SCREEN_W + x)] == b) return;
    if (p == b) {
        fill_region<false>(x, y, b);
        return;
    }
    // Painted pixels must stop the fill as borders do, so the region is
    // filled with the border attribute first, its runs noted, and those runs
    // then take the paint.
    fill_region<true>(x, y, b);
    for (const FillSpan& s : fill_runs_)
        std::memset(&draw_[static_cast<std::size_t>(s.y * SCREEN_W + s.left)], p,
                    static_cast<std::size_t>(s.right - s.left + 1));
}

template <bool NOTE_RUNS>
void Display::fill_region(int x, int y, uint8_t b) {
    const int x1 = view_.x1, x2 = view_.x2, y1 = view_.y1, y2 = view_.y2;
    const uint64_t bs = EVERY_BYTE * b;
    uint8_t* const page = draw_.data();
    if constexpr (NOTE_RUNS) fill_runs_.clear();
    // The stack is used through a plain pointer, which the page writes
    // cannot be taken to change; it doubles when full.
    FillSpan* stack = fill_stack_.data();
    std::size_t pending = 0;
    auto push = [&](int sy, int left, int right, int dy) {
        if (pending == fill_stack_.size()) {
            fill_stack_.resize(std::max<std::size_t>(64, 2 * pending));
            stack = fill_stack_.data();
        }
        stack[pending++] = FillSpan{sy, left, right, dy};
    };
    // A run just painted, columns [left, right] of row ry, leaves the rows
    // beside it to explore: the row away from its parent whole, the parent's
    // row where the run reaches past the parent's columns [pl, pr].
    auto painted = [&](int ry, int left, int right, int dy, int pl, int pr) {
        if constexpr (NOTE_RUNS) fill_runs_.push_back(FillSpan{ry, left, right, 0});
        if (ry + dy >= y1 && ry + dy <= y2) push(ry + dy, left, right, dy);
        if (left < pl) push(ry - dy, left, pl - 1, -dy);
        if (right > pr) push(ry - dy, pr + 1, right, -dy);
    };

    // Every run that touches columns [from, s.right] of row s.y; only one at
    // s.left can start left of them, since the pixel before any later one is
    // a border.
    auto explore = [&](uint8_t* row, const FillSpan& s, int from) {
        for (int at = fillable_right(row, from, s.right, b, bs); at <= s.right;) {
            const int start = at == s.left ? paint_left(row, at - 1, x1, b, bs) + 1 : at;
            const int end = paint_right(row, at, x2, b, bs) - 1;
            painted(s.y, start, end, s.dy, s.left, s.right);
            at = fillable_right(row, end + 2, s.right, b, bs);
        }
    };

    // The seed's run explores both rows beside it; as its own parent it has
    // nothing to leak.
    uint8_t* row = page + y * SCREEN_W;
    const int left = paint_left(row, x - 1, x1, b, bs) + 1;
    const int right = paint_right(row, x, x2, b, bs) - 1;
    painted(y, left, right, 1, left, right);
    if (y - 1 >= y1) push(y - 1, left, right, -1);

    while (pending != 0) {
        FillSpan s = stack[--pending];
        // Corridors and open areas: while the row's run is exactly the
        // span's columns, with borders (or the view's edges) where the
        // parent had them, it goes straight on to the next row.
        for (;; s.y += s.dy) {
            row = page + s.y * SCREEN_W;
            if (row[s.left] == b || (s.left > x1 && row[s.left - 1] != b)) {
                explore(row, s, s.left);
                break;
            }
            const int end = paint_right(row, s.left, x2, b, bs) - 1;
            if (end != s.right || s.y + s.dy < y1 || s.y + s.dy > y2) {
                painted(s.y, s.left, end, s.dy, s.left, s.right);
                explore(row, s, end + 2);
                break;
            }
            if constexpr (NOTE_RUNS) fill_runs_.push_back(FillSpan{s.y, s.left, s.right, 0});
        }
    }
}

}  // namespace vorpel
