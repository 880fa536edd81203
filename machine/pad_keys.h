#pragma once
// Game pads as a keyboard, the same on every side of the seam that has pads:
// which button is which key, and how the d-pad and the left stick hold and
// repeat the arrow keys. Each side names its system's buttons by PadButton
// and hands on the stick's position; this turns them into the game's keys:
//   d-pad, left stick  the arrows, held and repeated as a keyboard does
//   A      Enter   answers the ready prompt, the messages and the hall of fame
//   Start  1       starts a game from the menu
//   B      Esc     gives up a prompt
//   Back   F8      leaves a game for the menu
// Pads may come and go at any time.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "machine/platform.h"

namespace vorpel {

// The keyboard's repeat: the PC keyboard's default typematic setting, a
// first repeat after half a second, then 10.9 a second.
constexpr int64_t PAD_REPEAT_DELAY_US = 500000;
constexpr int64_t PAD_REPEAT_INTERVAL_US = 91743;

// The stick's travel runs from -STICK_TRAVEL to STICK_TRAVEL. It counts as
// pushed past STICK_PRESS, and as let go only below STICK_RELEASE, so that a
// stick resting near the edge of the dead zone cannot chatter.
constexpr int STICK_TRAVEL = 32767;
constexpr int STICK_PRESS = 16384;
constexpr int STICK_RELEASE = 12000;

// The buttons the game uses, by their place on a pad of the usual layout.
enum class PadButton { a, b, back, start, dpad_up, dpad_down, dpad_left, dpad_right };

// The game's key for a pad button.
Key key_of_pad_button(PadButton button);

// Whether a key is one of the four arrows, the only keys a pad holds.
constexpr bool is_arrow(Key key) { return key == Key::up || key == Key::down || key == Key::left || key == Key::right; }

class PadKeys {
public:
    // A button pressed or let go on the pad `pad` (any number the side keeps
    // for it), pushing the key it makes. `now_us` is the time base of the
    // repeats.
    void button(int32_t pad, PadButton button, bool down, int64_t now_us, std::deque<Key>& keys);
    // The left stick's position, each axis -STICK_TRAVEL..STICK_TRAVEL, y
    // growing downwards.
    void stick(int32_t pad, int x, int y, int64_t now_us, std::deque<Key>& keys);
    // The pad is gone: whatever it held is let go.
    void forget(int32_t pad);
    // Pushes the repeats of a held direction that are due.
    void repeat(int64_t now_us, std::deque<Key>& keys);
    // When the next repeat is due; -1 when nothing is held.
    int64_t next_repeat_us() const { return held_.empty() ? -1 : next_repeat_us_; }
    // Forgets what is held (the game pauses: a pad left alone meanwhile
    // must not come back repeating).
    void release_all() { held_.clear(); }

private:
    struct Held {
        int32_t pad;
        int source;  // the d-pad button, or STICK
        Key key;
    };
    static constexpr int STICK = -1;

    void press(int32_t pad, int source, Key key, int64_t now_us, std::deque<Key>& keys);
    void release(int32_t pad, int source, int64_t now_us);

    std::map<int32_t, std::optional<Key>> sticks_;  // the direction each pad's stick holds
    std::vector<Held> held_;                        // in the order pressed; the last one repeats
    int64_t next_repeat_us_ = 0;
};

}  // namespace vorpel
