#include "desktop/sdl/gamepad.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "desktop/sdl/sdl_keys.h"

namespace vorpel {

Gamepads::~Gamepads() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

bool Gamepads::handle(const SDL_Event& event, int64_t now_us, std::deque<Key>& keys) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // `which` is the device index here, the instance id everywhere else.
            SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
            if (pad) {
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                if (pads_.count(id))
                    SDL_GameControllerClose(pad);  // announced twice: at start-up and as it was found
                else
                    pads_[id] = pad;
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            const int32_t id = event.cdevice.which;
            auto it = pads_.find(id);
            if (it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
            }
            sticks_.erase(id);
            held_.erase(std::remove_if(held_.begin(), held_.end(), [id](const Held& h) { return h.pad == id; }),
                        held_.end());
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            const int button = event.cbutton.button;
            const std::optional<Key> key = key_of_pad_button(button);
            if (!key) return true;
            if (is_arrow(*key)) {
                if (down)
                    press(event.cbutton.which, button, *key, now_us, keys);
                else
                    release(event.cbutton.which, button, now_us);
            } else if (down) {
                keys.push_back(*key);
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            Stick& stick = sticks_[event.caxis.which];
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                stick.x = event.caxis.value;
            else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                stick.y = event.caxis.value;
            else
                return true;
            move_stick(event.caxis.which, now_us, keys);
            return true;
        }
        default: return false;
    }
}

void Gamepads::move_stick(int32_t pad, int64_t now_us, std::deque<Key>& keys) {
    Stick& stick = sticks_[pad];
    const int ax = std::abs(stick.x), ay = std::abs(stick.y);
    std::optional<Key> held = stick.held;
    if (std::max(ax, ay) < STICK_RELEASE) {
        held.reset();
    } else if (std::max(ax, ay) >= STICK_PRESS) {
        // The axis pushed further decides: a diagonal is no arrow key.
        held = ax > ay ? (stick.x > 0 ? Key::right : Key::left) : (stick.y > 0 ? Key::down : Key::up);
    }
    if (held == stick.held) return;
    if (stick.held) release(pad, STICK, now_us);
    stick.held = held;
    if (held) press(pad, STICK, *held, now_us, keys);
}

void Gamepads::press(int32_t pad, int source, Key key, int64_t now_us, std::deque<Key>& keys) {
    release(pad, source, now_us);
    held_.push_back({pad, source, key});
    keys.push_back(key);
    next_repeat_us_ = now_us + PAD_REPEAT_DELAY_US;
}

void Gamepads::release(int32_t pad, int source, int64_t now_us) {
    const auto it =
        std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.pad == pad && h.source == source; });
    if (it == held_.end()) return;
    const bool was_repeating = it + 1 == held_.end();
    held_.erase(it);
    // A direction still held takes over the repeat, after the first delay,
    // as a keyboard does when the key it repeated is let go.
    if (was_repeating) next_repeat_us_ = now_us + PAD_REPEAT_DELAY_US;
}

void Gamepads::repeat(int64_t now_us, std::deque<Key>& keys) {
    if (held_.empty() || now_us < next_repeat_us_) return;
    keys.push_back(held_.back().key);
    next_repeat_us_ += PAD_REPEAT_INTERVAL_US;
    // After a late wake the repeats are not caught up in a burst.
    if (next_repeat_us_ <= now_us) next_repeat_us_ = now_us + PAD_REPEAT_INTERVAL_US;
}

}  // namespace vorpel
