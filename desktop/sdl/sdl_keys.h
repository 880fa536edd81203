#pragma once
// The window's keys and pads in the game's key vocabulary (machine/platform.h).
// SDL stays out of this header, as out of the window's: its types are only
// named here.

#include <cstdint>
#include <optional>

#include "machine/pad_keys.h"
#include "machine/platform.h"

struct SDL_Keysym;

namespace vorpel {

// The game's key for a key pressed in the window; nothing for a key the game
// does not know. The printable characters are not among them: they arrive
// as text, in the player's keyboard layout. The keypad's arrows and block
// keys count as the cursor keys while NumLock is off. F11, Alt+Enter and F12
// belong to the window itself and are taken before this is asked.
std::optional<Key> key_of_sdl_keyboard(const SDL_Keysym& keysym);

// The pad button (machine/pad_keys.h) of a game controller's button
// (SDL_GameControllerButton); nothing for the buttons unused.
std::optional<PadButton> pad_button_of_sdl(int button);

}  // namespace vorpel
