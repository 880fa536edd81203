#pragma once
// The small screens around play: the status line with the rolling score and
// the lives, the "  READY?  " prompt and the "GAME OVER" notice.

#include "assets/sprite_banks.h"
#include "machine/machine.h"
#include "runtime/int16.h"

namespace vorpel {

// Moves shown_score one point toward score and draws the score (right-
// aligned, last digit at x = 228) and the lives at the bottom of the page.
void draw_status(Display& display, const SpriteBanks& banks, const Int16& score, Int16& shown_score,
                 const Int16& lives);

// Shows the prompt over the frame and waits for any key, which it discards.
// The arrow events are off while it waits.
void show_ready(Machine& machine, const SpriteBanks& banks);
// The prompt of show_ready drawn and shown, without the wait (a replay
// played back waits as its player did).
void draw_ready(Machine& machine, const SpriteBanks& banks);

// Shows "GAME OVER" and waits 1.5 seconds; keys are not read.
void show_game_over(Machine& machine, const SpriteBanks& banks);

}  // namespace vorpel
