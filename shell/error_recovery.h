#pragma once

#include "runtime/game_error.h"
#include "shell/entry.h"
#include "shell/game.h"

namespace vorpel {

// Closes every file the game holds open (the level file, the demo file).
void close_all_files(Game& game);

// Leaves the graphics screen for the text screen.
void close_display(Game& game);

// The error recovery: shows the failure in a message box over the picture on
// view and waits for a key. The file errors (is_file_error) and a data file
// the game refused resume at the main menu; any other failure ends the
// program (ProgramExit with status 1).
Entry recover_from_error(Game& game, const GameError& error);

// The message the recovery shows for an error number.
std::string error_message(ErrorNumber number);

}  // namespace vorpel
