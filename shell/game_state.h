#pragma once
// The game-wide state: one object, owned by the main flow, that the menu,
// the game loop and the gameplay procedures read and write. The state of
// play comes from gameplay; the main flow adds the menu, the demo and the
// level file around it.

#include <string>

#include "gameplay/play_state.h"
#include "runtime/int16.h"
#include "runtime/table.h"
#include "shell/entry.h"

namespace vorpel {

struct GameState : PlayState {
    // Menu and demo.
    Int16 menu_choice = 0;
    Int16 demo_mode = 0;
    Int16 demo_step = 0;
    Table<Int16, 301> demo_moves;

    // The level file and the place in it.
    std::string level_file;
    Int16 level_count = 0;
    Int16 level_index = 0;
    // From start_game until its first level has loaded: a game cannot begin
    // on a level without a start cell.
    bool game_begins = false;

    // The name typed for the hall of fame.
    std::string player_name;

    // Where the main flow is, for the runner's dumps.
    Entry entry = Entry::main_menu;
};

}  // namespace vorpel
