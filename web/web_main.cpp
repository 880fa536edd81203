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
// A replay the page hands over (from a link or a dropped file, web/replays.js)
// comes as "--replay FILE": it is played back, then the menu comes.

#include <sys/stat.h>
#include <unistd.h>

#include <iostream>
#include <string>

#include "machine/machine.h"
#include "replay/replay_bytes.h"
#include "runtime/file_io.h"
#include "runtime/game_folders.h"
#include "shell/game.h"
#include "shell/main_flow.h"
#include "shell/replay_flow.h"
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

// The page may start the program with "--play FILE" (the level editor's
// test-play: that level file at once, and the program ends where the game
// would go back to the menu) or "--replay FILE" (a replay to watch, then the
// menu).
int main(int argc, char** argv) {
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
    game.replay.shelf = vorpel::replay_shelf_of(folders);
    vorpel::StartOptions options;
    if (argc == 3 && std::string(argv[1]) == "--play")
        options.play_file = argv[2];
    else if (argc == 3 && std::string(argv[1]) == "--replay") {
        std::string bytes;
        vorpel::FileFailure failure;
        try {
            if (!vorpel::read_whole_file(argv[2], bytes, failure)) throw vorpel::ReplayError(failure.reason());
            options.replay = vorpel::decode_replay(bytes);
        } catch (const vorpel::ReplayError& e) {
            std::cerr << "vorpel: the replay cannot be played: " << e.what() << "\n";
        }
    }
    const int status = vorpel::run_program(game, options);
    // Back in the editor, the keys are the page's again.
    if (options.play_file) platform.leave_graphics();
    vorpel_page_ended(status);
    return status;
}
