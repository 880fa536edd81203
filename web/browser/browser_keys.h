#pragma once
// The browser's keys in the game's key vocabulary (machine/platform.h): the
// names KeyboardEvent.key gives them. The page's script keeps from the page
// exactly the keys named here, which it learns when the game opens it, and
// hands their names on; this is the one table of them.

#include <optional>
#include <string>
#include <string_view>

#include "machine/pad_keys.h"
#include "machine/platform.h"

namespace vorpel {

// The game's key for a KeyboardEvent.key name; nothing for a key that stays
// the browser's. The name is asked only of a typed character or of a key
// pressed without Ctrl, Alt and Meta (the page's script decides that). F5
// (reload) is the browser's, F11 and Alt+Enter the page's (full screen), F12
// the browser's tools. The keypad's keys with NumLock off arrive under the
// names of the cursor keys.
std::optional<Key> key_of_browser_name(std::string_view name);

// The pad button of a button of the Gamepad API's standard layout, by its
// index in Gamepad.buttons; nothing for the buttons unused.
std::optional<PadButton> pad_button_of_browser(int index);

// Every name key_of_browser_name knows, one a line (the space's name is " ").
std::string browser_key_names();

}  // namespace vorpel
