#include "shell/demo.h"

#include "runtime/message_text.h"
#include "text/bitmap_font.h"

namespace vorpel {

void on_menu_idle(Game& game) {
    game.demo_stream.reset();
    game.demo_stream = ValueReader::open(game.folders.data_file("demo.txt"));
    read_demo_block(game);
    game.state.demo_mode = 1;
    game.state.menu_choice = 1;
}

void read_demo_block(Game& game) {
    ValueReader& in = *game.demo_stream;
    for (int i = 0; i <= 299; ++i) {
        int move = 0;
        try {
            move = in.read_int16();
        } catch (const GameError& e) {
            reject_file(e.number(),
                        file_message(in.name(),
                                     e.number() == ErrorNumber::input_past_end_of_file ? "ENDS TOO EARLY" : "DAMAGED"),
                        e.detail());
        }
        // A move is right (40), left (-40), down (4), up (-4) or none (0).
        if (move != 40 && move != -40 && move != 4 && move != -4 && move != 0)
            reject_file(ErrorNumber::type_mismatch, file_message(in.name(), "DAMAGED"),
                        "\"" + in.name() + "\" line " + std::to_string(in.line()) + ": move " + std::to_string(move));
        game.state.demo_moves[i] = move;
    }
}

void end_demo(Game& game) {
    game.demo_stream.reset();
    game.state.demo_mode = 0;
}

std::optional<Entry> take_demo_move(Game& game) {
    GameState& s = game.state;
    const int v = s.demo_moves[s.demo_step];
    // The move's decoding is arithmetic: 40 -> (4, 0), -4 -> (0, -4).
    s.want_dx = v / 10;
    s.want_dy = (1 - std::abs(v / 40)) * v;
    if (s.demo_step % 2 == 1) draw_text(game.machine.display, game.banks, 190, 170, "DEMO");
    s.demo_step += 1;
    if (s.demo_step > 299) {
        s.demo_step = 0;
        s.level_index += 1;
        // Six blocks make a demo; "6 or more" also ends a recording that
        // cleared a level early and so went past the sixth level (docs/choices.md).
        if (s.level_index >= 6) {
            end_demo(game);
            return Entry::main_menu;
        }
        read_demo_block(game);
        return Entry::start_level;
    }
    return std::nullopt;
}

}  // namespace vorpel
