/*
 * Keeps the open controllers and their left sticks, each by joystick instance id, and feeds their
 * button and stick events to the PadKeys table, which pushes the game's keys. Each pad still open
 * is closed by the destructor.
 */
#include "desktop/sdl/gamepad.h"

#include <SDL.h>

#include <optional>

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
            // Here `which` is the instance id. The stick and held-key state are forgotten even for
            // a pad that was never opened here.
            const int32_t id = event.cdevice.which;
            auto it = pads_.find(id);
            if (it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
            }
            sticks_.erase(id);
            keys_.forget(id);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const std::optional<PadButton> button = pad_button_of_sdl(event.cbutton.button);
            // A button with no mapping is still consumed, returning true without pushing a key.
            if (button)
                keys_.button(event.cbutton.which, *button, event.type == SDL_CONTROLLERBUTTONDOWN, now_us, keys);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // operator[] starts a new pad at (0, 0), so its first x motion is paired with y 0.
            auto& [x, y] = sticks_[event.caxis.which];
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                x = event.caxis.value;
            else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                y = event.caxis.value;
            else
                return true;
            keys_.stick(event.caxis.which, x, y, now_us, keys);
            return true;
        }
        // False leaves the event for the caller's other handlers.
        default: return false;
    }
}

}  // namespace vorpel
