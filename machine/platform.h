#pragma once
// The platform seam: everything the game needs from the machine it runs on,
// and nothing more. Three sides implement it, each beside its front door:
// the SDL2 window of the game (desktop/sdl/), the web page (web/browser/),
// and the headless side of the runner, the tools, the tests and the
// benchmarks (runner/headless/). Everything above it is plain, deterministic
// C++. What it shows is the screen of video/screen.h.

#include <cstdint>
#include <optional>
#include <string>

#include "video/screen.h"

namespace vorpel {

// The clock ticks at 1193182 / 65536 Hz (about 18.2 per second) and counts
// from midnight; a day has this many ticks before the count starts again.
constexpr int32_t TICKS_PER_DAY = 1573040;

// Every key the game knows, by the code it reads. A character key is its
// character; an extended key reached the old machine's program as a zero
// character followed by the key's scan code, and is held here as
// EXTENDED_KEY + that scan code. Every printable character ' '..'~' is a key
// of its own (key_of_char); the named ones are those the game or a front door
// speaks of. Each side of the seam maps its own keys onto these, and the
// machine alone turns them into the characters the game reads (key_chars).
constexpr uint16_t EXTENDED_KEY = 0x100;

enum class Key : uint16_t {
    // Character keys.
    backspace = 0x08,
    tab = 0x09,
    enter = 0x0D,
    escape = 0x1B,
    space = 0x20,
    // Extended keys: the function keys F1..F10 (F11 and F12 never reach the
    // game: the front doors keep them for the full screen and the screenshot).
    f1 = EXTENDED_KEY + 59,
    f2 = EXTENDED_KEY + 60,
    f3 = EXTENDED_KEY + 61,
    f4 = EXTENDED_KEY + 62,
    f5 = EXTENDED_KEY + 63,
    f6 = EXTENDED_KEY + 64,
    f7 = EXTENDED_KEY + 65,
    f8 = EXTENDED_KEY + 66,
    f9 = EXTENDED_KEY + 67,
    f10 = EXTENDED_KEY + 68,
    // The cursor block, which the keypad gives too with NumLock off.
    home = EXTENDED_KEY + 71,
    up = EXTENDED_KEY + 72,
    page_up = EXTENDED_KEY + 73,
    left = EXTENDED_KEY + 75,
    right = EXTENDED_KEY + 77,
    end = EXTENDED_KEY + 79,
    down = EXTENDED_KEY + 80,
    page_down = EXTENDED_KEY + 81,
    insert = EXTENDED_KEY + 82,
    del = EXTENDED_KEY + 83,
};

// The key of a character, as typed: any byte is a character key; the
// printable ones are those ' '..'~'.
constexpr Key key_of_char(char c) { return static_cast<Key>(static_cast<unsigned char>(c)); }
constexpr bool is_printable(char c) { return c >= ' ' && c <= '~'; }

constexpr bool is_extended(Key key) { return static_cast<uint16_t>(key) >= EXTENDED_KEY; }

// The scan code of an extended key, the character of a character key.
constexpr uint8_t key_code(Key key) { return static_cast<uint8_t>(static_cast<uint16_t>(key) & 0xFF); }

// The characters the game reads for a key: its character, or for an
// extended key a zero and then the scan code.
inline std::string key_chars(Key key) {
    if (is_extended(key)) return std::string{'\0', static_cast<char>(key_code(key))};
    return std::string(1, static_cast<char>(key_code(key)));
}

// What the game waits for from the player, for a front door whose keys are
// not all at hand (a touch screen shows buttons and opens its own keyboard
// by it): any key as it comes (play, READY, messages), a choice of the main
// menu (1 to 5), or a line of typed text (the name and file name prompts).
enum class InputMode { keys, menu, text };

// What a waiting loop waits for: the game's clock (menus, prompts, frames),
// or the display's refresh (the credits scroller, smooth at any speed).
enum class Pace { tick, refresh };

class Platform {
public:
    virtual ~Platform() = default;

    // Show this page through this palette. Called only when either changed.
    virtual void show(const PagePixels& page, const Palette& palette) = 0;

    // The next key press, if one has arrived. Non-blocking.
    virtual bool next_key(Key& key) = 0;

    // The time base: clock ticks since midnight, 0 .. TICKS_PER_DAY - 1.
    virtual int32_t clock_ticks() = 0;

    // A waiting point with nothing to do: return when a key may have arrived
    // or, by the pace asked for, the next clock tick has begun or the display
    // is ready for the next picture, whichever is first.
    virtual void idle(Pace pace) = 0;

    // A waiting point where only a key, or the clock reaching `until` (clock
    // ticks, when one is given), can change anything: the menu, READY, the
    // messages, the hall of fame. A side that can sleep longer than a tick
    // (the page, whose every wake-up costs the browser's time) sleeps until
    // then; the others wait one tick as any waiting point does, which keeps
    // the runner's virtual time one tick a waiting point.
    virtual void idle_for_key(std::optional<int32_t> until) {
        (void)until;
        idle(Pace::tick);
    }

    // Leave the graphics screen for good (the program is about to end).
    virtual void leave_graphics() = 0;

    // What the game waits for from now on (InputModeScope, machine.h). Only
    // a hint: the keys that arrive stay the game's to judge, and a side with
    // a full keyboard needs nothing of it.
    virtual void input_mode(InputMode /*mode*/) {}
};

}  // namespace vorpel
