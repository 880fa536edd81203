#pragma once
// The attract demo: when the menu is left alone for 5 seconds the game plays
// itself from the recording "demo.txt", 300 moves on each of the first six
// levels, blinking "DEMO", until a key or the end of the recording.

#include <optional>

#include "shell/entry.h"
#include "shell/game.h"

namespace vorpel {

// The menu's idle-timer handler: opens the recording, reads its first block
// and starts a demo game.
void on_menu_idle(Game& game);

// Reads the next block of 300 moves.
void read_demo_block(Game& game);

// The frame's step "take the demo move": the wish from the next recorded
// move, the blinking caption, and at the end of a block the next level (or
// the end of the demo). Returns the entry to go to when the frame ends here.
std::optional<Entry> take_demo_move(Game& game);

// Closes the recording and leaves demo mode.
void end_demo(Game& game);

}  // namespace vorpel
