#pragma once
// The state of play: the maze, the player, the actors, the power period, the
// gate and the door, the frame counters, the score, the level's values and
// the random sequence.
// The gameplay procedures read and write it; the main flow's game state
// extends it with the menu, the demo and the level file. Integers are 16-bit
// and checked; the few single-precision values of the game are float.

#include <string>

#include "gameplay/maze_cells.h"
#include "runtime/int16.h"
#include "runtime/random.h"
#include "runtime/table.h"

namespace vorpel {

using ActorTable = Table<Int16, MAX_ACTORS>;
// maze[col][row]: the level file's columns 0..33 and rows 0..29, and one
// more column and row that no level fills.
using MazeGrid = Table<Table<Int16, MAP_ROWS + 1>, FILE_COLUMNS + 1>;

struct PlayState {
    // Score, lives and items.
    Int16 score = 0;
    Int16 shown_score = 0;
    Int16 lives = 0;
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

    // The game's own random sequence, from which the actors draw.
    RandomState random;

    // The maze grid, columns 0..34 and rows 0..30.
    MazeGrid maze;
};

}  // namespace vorpel
