#pragma once
// Game controllers as a keyboard: SDL's game controller support turns any
// known pad into the same buttons, and this turns those into the keys of the
// game (key_of_pad_button, sdl_keys.h). The d-pad and the left stick are the
// arrow keys, held and repeated as a keyboard repeats a held key; the buttons
// are keys of the menus and prompts (see the README's table):
//   A      Enter   answers the ready prompt and the messages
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

union SDL_Event;
struct _SDL_GameController;

namespace vorpel {

// The keyboard's repeat: the PC keyboard's default typematic setting, a
// first repeat after half a second, then 10.9 a second.
constexpr int64_t PAD_REPEAT_DELAY_US = 500000;
constexpr int64_t PAD_REPEAT_INTERVAL_US = 91743;

// The stick counts as pushed past this much of its travel (of 32767), and as
// let go only below the lower mark, so that a stick resting near the edge of
// the dead zone cannot chatter.
constexpr int STICK_PRESS = 16384;
constexpr int STICK_RELEASE = 12000;

class Gamepads {
public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Takes a controller event, pushing the keys it makes; false for any
    // other event. `now_us` is the time base of the repeats.
    bool handle(const SDL_Event& event, int64_t now_us, std::deque<Key>& keys);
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
    struct Stick {
        int x = 0, y = 0;
        std::optional<Key> held;  // the direction it holds
    };

    void press(int32_t pad, int source, Key key, int64_t now_us, std::deque<Key>& keys);
    void release(int32_t pad, int source, int64_t now_us);
    void move_stick(int32_t pad, int64_t now_us, std::deque<Key>& keys);

    std::map<int32_t, _SDL_GameController*> pads_;  // by joystick instance id
    std::map<int32_t, Stick> sticks_;
    std::vector<Held> held_;  // in the order pressed; the last one repeats
    int64_t next_repeat_us_ = 0;
};

}  // namespace vorpel
