#pragma once
// What every front door and the game's own state share of the main flow:
// its places, and how a program starts it. It stands at the bottom of the
// shell and includes none of it.

#include <optional>
#include <string>

#include "replay/replay_file.h"

namespace vorpel {

// The places of the main flow. Going to one abandons whatever was under way.
enum class Entry { main_menu, start_game, start_level, start_life, run_frame };
const char* entry_name(Entry entry);

struct StartOptions {
    std::optional<double> seed;  // the runner's --seed; otherwise the clock
    // A level file to play at once, as "2...LOAD CUSTOM" with this name
    // would, with no menu before it: the program ends where the game would
    // go back to the menu (F8, game over). The level editor's test-play.
    std::optional<std::string> play_file = {};
    std::optional<Replay> replay = std::nullopt;  // played back after the start-up (--replay FILE), then the menu
};

}  // namespace vorpel
