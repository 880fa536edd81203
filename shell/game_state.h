#pragma once
// The game-wide state: one object, owned by the main flow, that the menu,
// the game loop and the gameplay procedures read and write. The state of
// play comes from gameplay; the main flow adds the menu, the demo and the
// level file around it.

#include <string>
#include <type_traits>

#include "gameplay/play_state.h"
#include "runtime/int16.h"
#include "runtime/table.h"
#include "shell/entry.h"

namespace vorpel {

struct GameState : PlayState {
    // Where the main flow is, for the runner's dumps.
    Entry entry = Entry::main_menu;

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
};

// Calls visit(name, field) for every field of the game state: its own in the
// order of their declaration, then those of the state of play.
template <class State, class Visit>
requires std::is_same_v<std::remove_const_t<State>, GameState>
void for_each_field(State& s, Visit&& visit) {
    visit("entry", s.entry);
    visit("menu_choice", s.menu_choice);
    visit("demo_mode", s.demo_mode);
    visit("demo_step", s.demo_step);
    visit("demo_moves", s.demo_moves);
    visit("level_file", s.level_file);
    visit("level_count", s.level_count);
    visit("level_index", s.level_index);
    visit("game_begins", s.game_begins);
    using Play = std::conditional_t<std::is_const_v<State>, const PlayState, PlayState>;
    for_each_field(static_cast<Play&>(s), visit);
}

}  // namespace vorpel
