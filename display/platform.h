#pragma once
// The platform seam: everything the game needs from the machine it runs on,
// and nothing more. Two sides implement it: the SDL2 window of the game and
// the headless side of the runner, the tests and the benchmarks. Everything
// above it is plain, deterministic C++.

#include <array>
#include <cstdint>
#include <string>

namespace vorpel {

constexpr int SCREEN_W = 320;
constexpr int SCREEN_H = 200;
using PagePixels = std::array<uint8_t, SCREEN_W * SCREEN_H>;  // one attribute 0..15 per pixel
using Palette = std::array<uint8_t, 16>;                      // attribute -> colour number 0..15

// The standard 16-colour RGBI colours, 0xRRGGBB, by colour number.
constexpr std::array<uint32_t, 16> RGBI_COLOURS = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The clock ticks at 1193182 / 65536 Hz (about 18.2 per second) and counts
// from midnight; a day has this many ticks before the count starts again.
constexpr int32_t TICKS_PER_DAY = 1573040;

// Scan codes of the extended keys the game knows; an extended key reaches the
// game as a zero character followed by its scan code.
enum ScanCode : unsigned char {
    SCAN_F8 = 66,
    SCAN_UP = 72,
    SCAN_LEFT = 75,
    SCAN_RIGHT = 77,
    SCAN_DOWN = 80,
};

// What a waiting loop waits for: the game's clock (menus, prompts, frames),
// or the display's refresh (the credits scroller, smooth at any speed).
enum class Pace { tick, refresh };

class Platform {
public:
    virtual ~Platform() = default;

    // Show this page through this palette. Called only when either changed.
    virtual void show(const PagePixels& page, const Palette& palette) = 0;

    // The next raw key press, if one has arrived: one character, or for an
    // extended key the two characters "\0" and the scan code. Non-blocking.
    virtual bool next_key(std::string& key) = 0;

    // The time base: clock ticks since midnight, 0 .. TICKS_PER_DAY - 1.
    virtual int32_t clock_ticks() = 0;

    // A waiting point with nothing to do: return when a key may have arrived
    // or, by the pace asked for, the next clock tick has begun or the display
    // is ready for the next picture, whichever is first.
    virtual void idle(Pace pace) = 0;

    // Leave the graphics screen for good (the program is about to end).
    virtual void leave_graphics() = 0;
};

}  // namespace vorpel
