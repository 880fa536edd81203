#pragma once
// The game flow's own entry points, which the main flow's trampoline runs
// (main_flow.h), and the jump that leaves one for another from deep inside
// (F8, a key in the demo, the error recovery): go_to throws GotoEntry, which
// unwinds to the trampoline, so going to the menu never grows the stack.

#include <string>

#include "shell/entry.h"
#include "shell/game.h"

namespace vorpel {

struct GotoEntry {
    Entry target;
};
[[noreturn]] void go_to(Entry target);

// Each entry point runs to its end and names the entry to go to next.
Entry main_menu(Game& game);
Entry start_game(Game& game);
Entry start_level(Game& game);
Entry start_life(Game& game);
Entry run_frame(Game& game);

// The lives a game begins with, before the first level's bonus.
constexpr int GAME_START_LIVES = 3;

// The level intro's two title lines, centred as start_level draws them; the
// level editor previews a level's intro with it.
void draw_level_titles(Display& display, const SpriteBanks& banks, const std::string& title,
                       const std::string& subtitle);

}  // namespace vorpel
