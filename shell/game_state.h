#pragma once
// The game-wide state: one object, owned by the main flow, that the menu,
// the game loop and the gameplay procedures read and write. Integers are
// 16-bit and checked; the few single-precision values of the game are float.

#include <string>

#include "runtime/int16.h"
#include "runtime/table.h"

namespace vorpel {

// The places of the main flow. Going to one abandons whatever was under way.
enum class Entry { main_menu, start_game, start_level, start_life, run_frame };
const char* entry_name(Entry entry);

using ActorTable = Table<Int16, 21>;
using MazeGrid = Table<Table<Int16, 31>, 35>;  // maze[col][row]

struct GameState {
    // Menu and demo.
    Int16 menu_choice = 0;
    Int16 demo_mode = 0;
    Int16 demo_step = 0;
    Table<Int16, 301> demo_moves;
    std::string level_file;
    Int16 level_count = 0;
    Int16 level_index = 0;

    // Score and lives.
    Int16 score = 0;
    Int16 shown_score = 0;
    Int16 lives = 0;
    std::string player_name;
    Int16 items_left = 0;

    // The level.
    std::string level_title;
    std::string level_subtitle;
    Int16 level_bonus_lives = 0;
    Int16 last_chaser = 0;
    Int16 roamer_count = 0;
    Int16 power_duration = 0;

    // The player.
    Int16 player_x = 0, player_y = 0, player_dx = 0, player_dy = 0;
    Int16 player_last_x = 0, player_last_y = 0;
    Int16 want_dx = 0, want_dy = 0;
    Int16 push_dx = 0, push_dy = 0, push_frames = 0;

    // The actors.
    Int16 enemy_home_x = 0, enemy_home_y = 0;
    ActorTable actor_x, actor_y, actor_dx, actor_dy, actor_wrap;
    ActorTable eaten_timer, eaten_x, eaten_y, eaten_wrap;
    Int16 cur_actor = 0;
    float enemy_dist2 = 0.0f;

    // The power period.
    Int16 enemy_danger = 0, chaser_speed = 0, wander_range = 0, chaser_look = 0, power_frames = 0;

    // The gate and the door.
    Int16 gate_col = 0, gate_row = 0, gate_ticks = 0, gate_saved = 0;
    Int16 door_phase = 0, door_col = 0, door_row = 0;

    // Frames.
    float frame_clock = 0.0f;
    float first_frame = 0.0f;
    float player_life = 0.0f;
    float death_frame = 0.0f;
    float anim_frame = 0.0f;

    // The maze grid, columns 0..34 and rows 0..30.
    MazeGrid maze;

    // Where the main flow is, for the runner's dumps.
    Entry entry = Entry::main_menu;
};

}  // namespace vorpel
