#pragma once
// The sprite sheet's file as the game reads it: a 128-byte PCX header that is
// never looked at, then the 320 x 200 pixels, run-length encoded. A byte above
// 192 starts a run of (byte - 192) pixels whose value is the next byte; any
// other byte is one pixel. Whatever follows the last pixel (a PCX palette) is
// not the game's business. The game's loader and the sheet tool both walk the
// runs here, so they can never disagree on where a pixel or a run is.

#include <cstddef>
#include <vector>

#include "video/screen.h"

namespace vorpel {

constexpr std::size_t PCX_HEADER_SIZE = 128;
constexpr int PCX_PIXELS = SCREEN_W * SCREEN_H;
constexpr int PCX_RUN_MARK = 192;                    // a byte above it starts a run
constexpr int PCX_LONGEST_RUN = 255 - PCX_RUN_MARK;  // 63 pixels
constexpr int PCX_FIRST_RUN_VALUE = 241;             // runs carry 241..255, through the colour map

// One pixel or one run of the encoded picture.
struct PcxStep {
    std::size_t at;  // the byte that codes it (a run's count)
    int first;       // the first pixel it covers, counted along the lines
    int count;       // 1 for a single pixel; a run's 1..63
    bool run;
    unsigned char value;  // the pixel's byte, or the byte after a run's count
};

enum class PcxEnd {
    whole,              // every pixel is coded
    data_ends,          // the bytes run out between two steps
    run_value_missing,  // the last byte is a run's count, without its value
};

struct PcxWalk {
    PcxEnd end;
    int pixels;        // the pixels coded; a last run may reach past the picture's end
    std::size_t next;  // the byte after the last whole step: a run's count when its value is missing
};

// Hands every step, in order, to on_step, until the picture is whole or the
// bytes run out; on_step may throw to stop the walk.
template <class OnStep>
PcxWalk walk_pcx(const std::vector<unsigned char>& bytes, OnStep&& on_step) {
    std::size_t pos = PCX_HEADER_SIZE;
    int k = 0;
    while (k < PCX_PIXELS) {
        if (pos >= bytes.size()) return {PcxEnd::data_ends, k, pos};
        const unsigned char c = bytes[pos];
        if (c > PCX_RUN_MARK) {
            if (pos + 1 >= bytes.size()) return {PcxEnd::run_value_missing, k, pos};
            const PcxStep step{pos, k, c - PCX_RUN_MARK, true, bytes[pos + 1]};
            on_step(step);
            k += step.count;
            pos += 2;
        } else {
            on_step(PcxStep{pos, k, 1, false, c});
            ++k;
            ++pos;
        }
    }
    return {PcxEnd::whole, k, pos};
}

}  // namespace vorpel
