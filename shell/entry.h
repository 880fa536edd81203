#pragma once
// What every front door and the game's own state share of the main flow:
// its places, and how a program starts it. It stands at the bottom of the
// shell and includes none of it.

#include <optional>

#include "replay/replay_file.h"

namespace vorpel {

// The places of the main flow. Going to one abandons whatever was under way.
enum class Entry { main_menu, start_game, start_level, start_life, run_frame };
const char* entry_name(Entry entry);

struct StartOptions {
    std::optional<double> seed;  // the runner's --seed; otherwise the clock
    std::optional<Replay> replay = std::nullopt;  // played back after the start-up (--replay FILE), then the menu
};

}  // namespace vorpel
