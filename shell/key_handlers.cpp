/*
 * Turns arrow keys into a wished direction in the game state and F8 into a jump to the menu;
 * install_game_handlers binds all five to the machine.
 */
#include "shell/key_handlers.h"

#include "shell/entry_points.h"

namespace vorpel {

void on_key_f8(GameState& s) {
    if (s.demo_mode != 0) return;
    // go_to throws GotoEntry, unwinding whatever entry point is running back to the trampoline.
    go_to(Entry::main_menu);
}

void on_key_up(GameState& s) {
    s.want_dy = -4;
    s.want_dx = 0;
}

void on_key_left(GameState& s) {
    s.want_dx = -4;
    s.want_dy = 0;
}

void on_key_right(GameState& s) {
    s.want_dx = 4;
    s.want_dy = 0;
}

void on_key_down(GameState& s) {
    s.want_dy = 4;
    s.want_dx = 0;
}

void install_game_handlers(Game& game) {
    Machine& m = game.machine;
    GameState& s = game.state;
    // Each lambda holds a reference to game.state, so the Game must outlive the installed
    // handlers.
    m.install_handler(KEY_F8, [&s] { on_key_f8(s); });
    m.install_handler(KEY_UP, [&s] { on_key_up(s); });
    m.install_handler(KEY_LEFT, [&s] { on_key_left(s); });
    m.install_handler(KEY_RIGHT, [&s] { on_key_right(s); });
    m.install_handler(KEY_DOWN, [&s] { on_key_down(s); });
}

}  // namespace vorpel
