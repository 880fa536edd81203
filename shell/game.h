#pragma once
// Everything the main flow works with: the machine, the sprite banks, the
// game-wide state and the files a game holds open.

#include <optional>

#include "assets/sprite_banks.h"
#include "machine/machine.h"
#include "runtime/game_folders.h"
#include "runtime/value_reader.h"
#include "shell/game_state.h"
#include "shell/replay_deck.h"
#include "text/hall_of_fame.h"

namespace vorpel {

struct Game {
    explicit Game(Machine& m) : machine(m) {}
    Machine& machine;
    SpriteBanks banks;
    GameState state;
    HallOfFame hall;
    // Where the files are; the portable current folder unless the program
    // sets it up otherwise before the start-up.
    GameFolders folders;

    // The level file stays open for a whole game, the demo file for a whole demo.
    std::optional<ValueReader> level_stream;
    std::optional<ValueReader> demo_stream;

    // The game being recorded, or the replay being played back.
    ReplayDeck replay;
};

}  // namespace vorpel
