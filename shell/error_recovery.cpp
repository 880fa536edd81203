#include "shell/error_recovery.h"

#include <iostream>

#include "runtime/tool_output.h"
#include "text/panel.h"

namespace vorpel {

void close_all_files(Game& game) {
    game.level_stream.reset();
    game.demo_stream.reset();
}

void close_display(Game& game) {
    // The window goes; the terminal it was started from is the text screen.
    game.machine.platform().leave_graphics();
}

std::string error_message(ErrorNumber number) {
    switch (number) {
        case ErrorNumber::file_not_found: return "ERROR 53:FILE NOT FOUND";
        case ErrorNumber::device_io_error: return "ERROR 57:DEVICE I/O ERROR";
        case ErrorNumber::disk_full: return "ERROR 61:DISK FULL";
        case ErrorNumber::too_many_files: return "ERROR 67:TOO MANY FILES";
        case ErrorNumber::bad_file_name: return "ERROR 64:BAD FILENAME";
        case ErrorNumber::path_file_access_error: return "ERROR 75:PATH/FILE ACCESS ERROR";
        case ErrorNumber::path_not_found: return "ERROR 76:PATH NOT FOUND";
        default: return "SEVERAL ERROR " + std::to_string(error_code(number)) + ":CANNOT CONTINUE";
    }
}

Entry recover_from_error(Game& game, const GameError& error) {
    close_all_files(game);
    // A demo cannot go on without its recording: left in demo mode, the menu
    // would start a demo game at once that reads from no file.
    game.state.demo_mode = 0;
    // Whatever was under way is abandoned, its events with it: the menu's
    // idle timer must not fire again (and fail again) under the message, nor
    // F8 leave the message box halfway. See docs/choices.md.
    for (EventId e : {KEY_F8, KEY_UP, KEY_LEFT, KEY_RIGHT, KEY_DOWN, TIMER_EVENT}) game.machine.disable_event(e);
    const ErrorNumber number = error.number();
    // A data file the game refused names its problem and goes back to the menu.
    const bool resumes = is_file_error(number) || !error.rejection().empty();
    if (!resumes) std::cerr << "vorpel: " << printable(error.what()) << "\n";
    try {
        show_message(game.machine, game.banks, error.rejection().empty() ? error_message(number) : error.rejection());
    } catch (const GameError& again) {
        // A failure while the message is up has no recovery of its own.
        std::cerr << "vorpel: " << printable(again.what()) << "\n";
        close_display(game);
        throw ProgramExit{1};
    } catch (const ProgramExit&) {
        if (resumes) throw;
    }
    if (resumes) return Entry::main_menu;
    close_display(game);
    throw ProgramExit{1};
}

}  // namespace vorpel
