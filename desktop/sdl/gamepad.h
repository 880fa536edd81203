#pragma once
// Game controllers as a keyboard: SDL's game controller support turns any
// known pad into the same buttons (pad_button_of_sdl, sdl_keys.h), and the
// machine's pad table (machine/pad_keys.h) turns those into the keys of the
// game, with the repeat of the arrows. Pads may come and go at any time.

#include <cstdint>
#include <deque>
#include <map>

#include "machine/pad_keys.h"
#include "machine/platform.h"

union SDL_Event;
struct _SDL_GameController;

namespace vorpel {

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
    void repeat(int64_t now_us, std::deque<Key>& keys) { keys_.repeat(now_us, keys); }
    // When the next repeat is due; -1 when nothing is held.
    int64_t next_repeat_us() const { return keys_.next_repeat_us(); }
    // Forgets what is held (the game pauses: a pad left alone meanwhile
    // must not come back repeating).
    void release_all() { keys_.release_all(); }

private:
    std::map<int32_t, _SDL_GameController*> pads_;   // by joystick instance id
    std::map<int32_t, std::pair<int, int>> sticks_;  // the left stick's x and y, by instance id
    PadKeys keys_;
};

}  // namespace vorpel
