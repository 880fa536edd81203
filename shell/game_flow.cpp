// A game: start_game -> start_level -> start_life -> run_frame, run_frame
// going to itself once per frame, to start_life after a death, to
// start_level when a level is cleared, and to the menu when the game ends.

#include <string>

#include "gameplay/actors.h"
#include "gameplay/level.h"
#include "gameplay/player.h"
#include "gameplay/render.h"
#include "level_file/level_reader.h"
#include "shell/demo.h"
#include "shell/entry_points.h"
#include "shell/hall_of_fame_flow.h"
#include "shell/key_handlers.h"
#include "shell/replay_flow.h"
#include "text/bitmap_font.h"
#include "text/prompts.h"
#include "video/backdrop.h"

namespace vorpel {

void draw_level_titles(Display& d, const SpriteBanks& banks, const std::string& title, const std::string& subtitle) {
    // The two title lines, centred on x = 162.
    const auto title_x = [](const std::string& t) {
        return static_cast<float>((128 - 8 * static_cast<int>(t.size())) / 2 + 90);
    };
    draw_text(d, banks, title_x(title), 100, title);
    draw_text(d, banks, title_x(subtitle), 120, subtitle);
}

namespace {
constexpr EventId ARROWS[] = {KEY_UP, KEY_LEFT, KEY_RIGHT, KEY_DOWN};  // also the order they are resumed in

// Opens the level file (again) and reads how many levels it holds.
void open_level_file(Game& game) {
    game.level_stream.reset();
    // The game's own levels are a data file; a name the player typed is looked
    // for where the player keeps files.
    const std::string& name = game.state.level_file;
    game.level_stream =
        open_game_level(game, name == "default.txt" ? game.folders.data_file(name) : game.folders.custom_level(name));
    game.state.level_count = read_level_count(*game.level_stream);
}
}  // namespace

Entry start_game(Game& game) {
    GameState& s = game.state;
    Display& d = game.machine.display;
    replay_game_starts(game);
    open_level_file(game);
    d.reset_view();
    d.clear_view();
    d.flood_fill(0, 0, 3, 3);  // the whole page in attribute 3
    d.set_view(50, 0, 275, 199);
    s.lives = GAME_START_LIVES;
    s.score = 0;
    s.player_name = "";
    s.level_index = 0;
    s.game_begins = true;
    if (s.demo_mode == 0) game.machine.enable_event(KEY_F8);
    install_game_handlers(game);  // the arrows stay off until the first frame ends
    return Entry::start_level;
}

Entry start_level(Game& game) {
    Machine& m = game.machine;
    Display& d = m.display;
    GameState& s = game.state;
    replay_check_end(game);
    s.eaten_timer.fill(0);
    if (s.level_index.value() > s.level_count.value() - 1) {  // a count of -32768 must not overflow here
        // Past the last level the game goes on with the first, score and lives kept.
        s.level_index = 0;
        open_level_file(game);
    }
    s.gate_col = 0;
    s.items_left = 0;
    load_level(*game.level_stream, (s.level_index + 1).value(), s, s.game_begins);
    s.game_begins = false;
    if (s.gate_col != 0) s.gate_saved = s.maze[s.gate_col][s.gate_row];
    add_capped(s.lives, s.level_bonus_lives);
    // A level may take lives, but not the last one: below -1 the count would
    // pass by the game over and go on falling (docs/choices.md).
    if (s.lives < 0) s.lives = 0;
    s.player_last_x = s.player_x;
    s.player_last_y = s.player_y;
    s.shown_score = s.score;
    draw_backdrop(d);
    draw_status(d, game.banks, s.score, s.shown_score, s.lives);
    s.frame_clock = m.seconds_of_day();
    for (EventId e : ARROWS) m.disable_event(e);

    draw_level_titles(d, game.banks, s.level_title, s.level_subtitle);
    d.set_palette(11, 0);
    d.copy_page(0, 1);

    // The intro pause: 1.5 seconds; a key is read and dropped on every pass,
    // and in the demo it ends the demo.
    for (;;) {
        const std::string k = m.poll_key();
        if (!k.empty() && s.demo_mode != 0) {
            s.demo_mode = 0;
            return Entry::main_menu;
        }
        if (m.clock_passed(s.frame_clock, s.frame_clock + 1.5f)) break;
        m.wait_point();
    }
    return Entry::start_life;
}

Entry start_life(Game& game) {
    Machine& m = game.machine;
    Display& d = m.display;
    GameState& s = game.state;
    replay_check_end(game);
    if (s.lives == -1) {
        s.lives = 0;
        s.shown_score = s.score;
        draw_backdrop(d);
        draw_status(d, game.banks, s.score, s.shown_score, s.lives);
        show_game_over(m, game.banks);
        draw_backdrop(d);
        d.copy_page(0, 1);
        d.set_palette(11, 7);
        d.set_palette(0, 0);
        if (s.demo_mode != 0) {
            // A recording that loses every life just ends the demo.
            end_demo(game);
        } else if (s.menu_choice != 2) {
            // A game on a custom level file never enters the hall of fame.
            enter_hall_of_fame(game);
        }
        return Entry::main_menu;
    }
    s.chaser_speed = 4;
    s.enemy_danger = 1;
    s.wander_range = 3;
    s.chaser_look = 0;
    s.power_frames = 0;
    s.first_frame = true;
    s.player_life = true;
    s.death_frame = 0.0f;
    s.gate_ticks = 0;
    s.anim_frame = 5.0f;
    s.push_frames = 0;
    s.want_dx = s.player_dx;
    s.want_dy = s.player_dy;
    s.player_x = s.player_last_x;
    s.player_y = s.player_last_y;
    s.shown_score = s.score;
    if (s.gate_col != 0) s.maze[s.gate_col][s.gate_row] = s.gate_saved;
    spawn_actors(s);
    return Entry::run_frame;
}

Entry run_frame(Game& game) {
    Machine& m = game.machine;
    Display& d = m.display;
    GameState& s = game.state;
    const SpriteBanks& banks = game.banks;

    replay_frame_starts(game);
    s.frame_clock = m.seconds_of_day();
    if (s.demo_mode == 0)
        for (EventId e : ARROWS) m.suspend_event(e);  // presses during the frame's work are held
    d.clear_view();
    if (s.gate_col != 0) tick_gate(s);
    update_actors(s);
    tick_power(s);
    if (s.player_life) {
        move_player(s);
        draw_maze(d, banks, s);
        draw_player(d, banks, s);
    }
    if (!s.player_life) {
        draw_maze(d, banks, s);
        draw_death(d, banks, s);
        s.death_frame += 1.0f;
        if (s.death_frame > 25.0f) {  // steps 0..24 are shown; 25 is drawn, never presented
            s.lives -= 1;
            return Entry::start_life;
        }
    }
    draw_actors(d, banks, s);
    wrap_player(s);
    tick_anim(s);
    // The surround hides whatever sticks out of the play window.
    d.draw_box(81, 21, 242, 182, 3);
    d.flood_fill(67, 17, 3, 3);
    draw_status(d, banks, s.score, s.shown_score, s.lives);
    if (s.demo_mode != 0) {
        if (const auto next = take_demo_move(game)) return *next;
    }
    replay_caption(game);
    if (s.first_frame) {
        d.set_palette(0, 2);  // the floor turns green
        s.first_frame = false;
        if (s.demo_mode == 0) replay_ready(game);
    } else {
        d.copy_page(0, 1);
    }
    if (s.items_left == 0) {
        s.level_index += 1;
        return Entry::start_level;
    }
    replay_pace(game);  // one frame per clock tick
    if (s.demo_mode == 0)
        for (EventId e : ARROWS) m.enable_event(e);  // held presses are delivered now, in this order
    const std::string k = m.poll_key();
    if (!k.empty() && s.demo_mode != 0) {
        end_demo(game);
        return Entry::main_menu;
    }
    return Entry::run_frame;
}

}  // namespace vorpel
