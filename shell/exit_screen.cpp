/*
 * Shows a farewell message box, returns to the text screen, prints a closing line, closes the
 * files and ends the program by throwing ProgramExit with status 0.
 */
#include "shell/exit_screen.h"

#include <iostream>

#include "shell/error_recovery.h"
#include "text/panel.h"

namespace vorpel {

void exit_screen(Game& game) {
    show_message(game.machine, game.banks, "HAVE A NICE DAY");
    close_display(game);
    std::cout << "THANK YOU FOR PLAYING VORPEL - NEWS, LEVELS AND HELP: SEE THE README OF THE VORPEL TEAM" << std::endl;
    close_all_files(game);
    throw ProgramExit{0};
}

}  // namespace vorpel
