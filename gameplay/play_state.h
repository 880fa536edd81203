#pragma once
// The state of play: the maze, the player, the actors, the power period, the
// gate and the door, the frame counters, the score, the level's values and
// the random sequence. for_each_field below names every field once, for the
// dump, the golden replay and the checksum.
// The gameplay procedures read and write it; the main flow's game state
// extends it with the menu, the demo and the level file. Integers are 16-bit
// and checked; the few single-precision values of the game are float, and
// flags are bool.

#include <string>
#include <type_traits>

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
    // Score, lives, the name typed for the hall of fame, items.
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
    bool first_frame = false;  // a life's first frame, until its end
    bool player_life = false;  // false once touched: the death runs
    float death_frame = 0.0f;
    float anim_frame = 0.0f;

    // The game's own random sequence, from which the actors draw.
    RandomState random;

    // The maze grid, columns 0..34 and rows 0..30.
    MazeGrid maze;
};

// Calls visit(name, field) for every field of the state of play, in the
// order of their declaration: the one list that the runner's dump, the
// golden replay and the checksum go by. A field left out here would be
// neither dumped nor checked; tests/state_fields_test.cpp counts them.
template <class State, class Visit>
requires std::is_same_v<std::remove_const_t<State>, PlayState>
void for_each_field(State& s, Visit&& visit) {
    visit("score", s.score);
    visit("shown_score", s.shown_score);
    visit("lives", s.lives);
    visit("player_name", s.player_name);
    visit("items_left", s.items_left);
    visit("level_title", s.level_title);
    visit("level_subtitle", s.level_subtitle);
    visit("level_bonus_lives", s.level_bonus_lives);
    visit("last_chaser", s.last_chaser);
    visit("roamer_count", s.roamer_count);
    visit("power_duration", s.power_duration);
    visit("player_x", s.player_x);
    visit("player_y", s.player_y);
    visit("player_dx", s.player_dx);
    visit("player_dy", s.player_dy);
    visit("player_last_x", s.player_last_x);
    visit("player_last_y", s.player_last_y);
    visit("want_dx", s.want_dx);
    visit("want_dy", s.want_dy);
    visit("push_dx", s.push_dx);
    visit("push_dy", s.push_dy);
    visit("push_frames", s.push_frames);
    visit("enemy_home_x", s.enemy_home_x);
    visit("enemy_home_y", s.enemy_home_y);
    visit("actor_x", s.actor_x);
    visit("actor_y", s.actor_y);
    visit("actor_dx", s.actor_dx);
    visit("actor_dy", s.actor_dy);
    visit("actor_wrap", s.actor_wrap);
    visit("eaten_timer", s.eaten_timer);
    visit("eaten_x", s.eaten_x);
    visit("eaten_y", s.eaten_y);
    visit("eaten_wrap", s.eaten_wrap);
    visit("cur_actor", s.cur_actor);
    visit("enemy_dist2", s.enemy_dist2);
    visit("enemy_danger", s.enemy_danger);
    visit("chaser_speed", s.chaser_speed);
    visit("wander_range", s.wander_range);
    visit("chaser_look", s.chaser_look);
    visit("power_frames", s.power_frames);
    visit("gate_col", s.gate_col);
    visit("gate_row", s.gate_row);
    visit("gate_ticks", s.gate_ticks);
    visit("gate_saved", s.gate_saved);
    visit("door_phase", s.door_phase);
    visit("door_col", s.door_col);
    visit("door_row", s.door_row);
    visit("frame_clock", s.frame_clock);
    visit("first_frame", s.first_frame);
    visit("player_life", s.player_life);
    visit("death_frame", s.death_frame);
    visit("anim_frame", s.anim_frame);
    visit("random", s.random);
    visit("maze", s.maze);
}

}  // namespace vorpel
