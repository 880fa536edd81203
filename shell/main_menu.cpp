// The main menu: the hub every screen comes back to.

#include <string>

#include "machine/machine.h"
#include "shell/demo.h"
#include "shell/entry_points.h"
#include "shell/error_recovery.h"
#include "shell/exit_screen.h"
#include "text/bitmap_font.h"
#include "text/credits.h"
#include "text/hall_of_fame.h"
#include "text/line_input.h"
#include "video/backdrop.h"

namespace vorpel {

namespace {
// The line the credits scroll: 76 characters, ending in a comma and a blank
// that part the repeats.
constexpr const char* credits_text = "CODE AND ART BY THE VORPEL TEAM - FOR NEWS, LEVELS AND HELP SEE THE README, ";

// Reads at most one key; a digit 1..5 is a choice, and taken.
bool read_menu_key(Game& game) {
    const std::string key = game.machine.poll_key();
    // The key's numeric value, as a string-to-number conversion reads it:
    // a leading digit counts, anything else (letters, extended keys) is 0.
    const int v = !key.empty() && key[0] >= '0' && key[0] <= '9' ? key[0] - '0' : 0;
    if (v < 1 || v > 5) return false;
    game.state.demo_mode = 0;
    game.state.menu_choice = v;
    return true;
}
}  // namespace

Entry main_menu(Game& game) {
    Machine& m = game.machine;
    Display& d = m.display;
    GameState& s = game.state;
    for (EventId e : {KEY_F8, KEY_UP, KEY_LEFT, KEY_RIGHT, KEY_DOWN}) m.disable_event(e);
    close_all_files(game);
    s.level_file = "default.txt";
    s.demo_step = 0;
    s.score = -1;
    d.reset_view();
    d.clear_view();
    d.set_view(50, 0, 275, 199);
    draw_backdrop(d);
    draw_text(d, game.banks, 92, 40, "VORPEL GAME V1.2");
    draw_text(d, game.banks, 92, 64, "1...START GAME  ");
    draw_text(d, game.banks, 92, 80, "2...LOAD CUSTOM ");
    draw_text(d, game.banks, 92, 96, "3...HALL OF FAME");
    draw_text(d, game.banks, 92, 112, "4...CREDITS     ");
    draw_text(d, game.banks, 92, 128, "5...EXIT        ");
    draw_text(d, game.banks, 84, 156, "A GAME WRITTEN BY");
    draw_text(d, game.banks, 84, 165, "   VORPEL TEAM");
    d.set_palette(11, 7);
    d.set_palette(0, 0);
    m.drain_keys();  // keys typed while the menu was drawn select nothing

    // Left alone for 5 seconds, the menu starts the demo.
    m.install_handler(TIMER_EVENT, [&game] { on_menu_idle(game); });
    m.arm_timer(5);
    m.enable_event(TIMER_EVENT);
    {
        const InputModeScope choosing(m, InputMode::menu);
        for (;;) {
            if (read_menu_key(game) || s.demo_mode != 0) break;
            d.copy_page(0, 1);
            m.wait_point_for_key();  // only a key or the idle timer changes anything here
        }
    }
    m.disable_event(TIMER_EVENT);

    switch (s.menu_choice) {
        case 1: return Entry::start_game;  // also the demo's way in
        case 2: {
            const std::string name = input_line(m, game.banks, "FILE NAME:\xB3", 40);
            s.level_file = name;
            return name.empty() ? Entry::main_menu : Entry::start_game;
        }
        case 3:
            draw_backdrop(d);
            update_hall_of_fame(m, game.banks, game.hall, s.score, s.player_name);
            show_hall_of_fame(m, game.banks, game.hall);
            return Entry::main_menu;
        case 4:
            d.reset_view();
            d.clear_view();
            run_credits(m, 100, credits_text);
            return Entry::main_menu;
        case 5: exit_screen(game);
        default: return Entry::main_menu;
    }
}

}  // namespace vorpel
