// The game as a web page: the main flow on the browser's side of the seam.
// The page's script starts it once the game's files are loaded.
//
// The files are laid out as for an installed game: the data files packed
// with the page sit in /vorpel/share/vorpel (beside the program's "bin"
// folder, where an installed game finds them), the player's own files in the
// per-user data folder, which is kept in the browser's IndexedDB, and the
// current folder /play is the game folder, where the page puts the level
// files dropped on it. So a dropped level is played by typing its name at
// "FILE NAME:", and a dropped default.txt (or demo.txt) is played in place of
// the game's own, as a file of that name in the current folder would be.

#include <sys/stat.h>
#include <unistd.h>

#include <iostream>

#include "machine/machine.h"
#include "runtime/game_folders.h"
#include "shell/game.h"
#include "shell/main_flow.h"
#include "web/browser/web_platform.h"
#include "web/hall_of_fame_file.h"

// The page's side of the front door, in web_storage.js. Once the folder is
// open, every file the game completes in it is saved to IndexedDB at once.
extern "C" {
int vorpel_storage_open(const char* folder);
void vorpel_page_ended(int status);
}

namespace {

constexpr const char* HOME = "/home/web_user";
constexpr const char* PROGRAM = "/vorpel/bin/vorpel";
constexpr const char* GAME_FOLDER = "/play";

}  // namespace

int main() {
    vorpel::FolderSources sources;
    sources.home = HOME;
    sources.program = PROGRAM;
    ::mkdir(GAME_FOLDER, 0755);
    if (::chdir(GAME_FOLDER) != 0) std::cerr << "vorpel: cannot enter the game folder " << GAME_FOLDER << "\n";
    const vorpel::GameFolders folders = vorpel::GameFolders::locate(sources);

    // The hall of fame of earlier visits, before the game reads it.
    if (!vorpel_storage_open(folders.user_data().c_str()))
        std::cerr << "vorpel: the browser keeps no files for this page: the hall of fame lasts until it is closed\n";

    vorpel::offer_hall_of_fame_file(folders.records_file());

    vorpel::WebPlatform platform;
    platform.at_wait(vorpel::take_offered_hall_of_fame);
    vorpel::Machine machine(platform);
    vorpel::Game game(machine);
    game.folders = folders;
    const int status = vorpel::run_program(game, {});
    vorpel_page_ended(status);
    return status;
}
