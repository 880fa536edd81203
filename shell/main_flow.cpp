#include "shell/game.h"
#include "shell/main_flow.h"

#include <iostream>

#include "shell/error_recovery.h"
#include "shell/startup.h"

namespace vorpel {

void go_to(Entry target) { throw GotoEntry{target}; }

const char* entry_name(Entry entry) {
    switch (entry) {
        case Entry::main_menu: return "main_menu";
        case Entry::start_game: return "start_game";
        case Entry::start_level: return "start_level";
        case Entry::start_life: return "start_life";
        case Entry::run_frame: return "run_frame";
    }
    return "?";
}

Entry run_entry(Game& game, Entry entry) {
    switch (entry) {
        case Entry::main_menu: return main_menu(game);
        case Entry::start_game: return start_game(game);
        case Entry::start_level: return start_level(game);
        case Entry::start_life: return start_life(game);
        case Entry::run_frame: return run_frame(game);
    }
    return Entry::main_menu;
}

int run_program(Game& game, const StartOptions& options) {
    try {
        start_up(game, options);
    } catch (const GameError& e) {
        // No glyphs yet to show a message with: fatal, see docs/choices.md.
        std::cerr << "vorpel: cannot start: " << e.what() << "\n";
        return 1;
    } catch (const ProgramExit& exit) {
        return exit.status;
    }

    // From here on every failure goes to the one error recovery.
    Entry next = Entry::main_menu;
    for (;;) {
        try {
            game.state.entry = next;
            next = run_entry(game, next);
        } catch (const GotoEntry& jump) {
            next = jump.target;
        } catch (const GameError& error) {
            try {
                next = recover_from_error(game, error);
            } catch (const GotoEntry& jump) {
                next = jump.target;
            } catch (const ProgramExit& exit) {
                return exit.status;
            }
        } catch (const ProgramExit& exit) {
            return exit.status;
        }
    }
}

}  // namespace vorpel
