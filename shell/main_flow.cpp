#include "shell/main_flow.h"

#include <iostream>

#include "replay/replay_bytes.h"
#include "runtime/tool_output.h"
#include "shell/entry_points.h"
#include "shell/error_recovery.h"
#include "shell/replay_flow.h"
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

namespace {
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
}  // namespace

Step run_step(Game& game, Entry entry, OnFailure on_failure) {
    Step step;
    bool failed = false;
    try {
        game.state.entry = entry;
        step.next = run_entry(game, entry);
        step.returned = true;
    } catch (const GotoEntry& jump) {
        step.next = jump.target;
    } catch (const GameError& error) {
        if (on_failure == OnFailure::raise) throw;
        failed = true;
        // From the menu on every failure goes to the one error recovery.
        try {
            step.next = recover_from_error(game, error);
        } catch (const GotoEntry& jump) {
            step.next = jump.target;
        } catch (const ProgramExit& exit) {
            step.exit_status = exit.status;
        }
    } catch (const ProgramExit& exit) {
        step.exit_status = exit.status;
    }
    replay_step_done(game, entry, step, failed);
    return step;
}

std::optional<int> start_program(Game& game, const StartOptions& options) {
    try {
        start_up(game, options);
    } catch (const GameError& e) {
        // No glyphs yet to show a message with: fatal, see docs/choices.md.
        std::cerr << "vorpel: cannot start: " << printable(e.what()) << "\n";
        return 1;
    } catch (const ProgramExit& exit) {
        return exit.status;
    }
    return std::nullopt;
}

int run_program(Game& game, const StartOptions& options) {
    if (const auto status = start_program(game, options)) return *status;
    Entry next = Entry::main_menu;
    if (options.play_file) {
        // As the menu's choice 2 leaves it, so that the game is played as a
        // custom one (no hall of fame). A test-play is a try of a level in
        // the making, not a game worth keeping: it leaves no replay.
        game.replay.record = false;
        game.state.menu_choice = 2;
        game.state.level_file = *options.play_file;
        next = Entry::start_game;
    } else if (options.replay) {
        try {
            next = play_replay(game, *options.replay);
        } catch (const ReplayError& e) {
            std::cerr << "vorpel: the replay cannot be played: " << printable(e.what()) << "\n";
        }
    }
    for (;;) {
        const Step step = run_step(game, next);
        if (step.exit_status) return *step.exit_status;
        next = step.next;
        if (options.play_file && next == Entry::main_menu) return 0;
    }
}

}  // namespace vorpel
