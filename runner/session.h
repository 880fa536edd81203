#pragma once
// One headless game of the real core: the headless platform, the machine and
// the game, with the game's files in a folder of its own. The runner plays
// one from a script; the demo tools play many side by side, each on its own
// random sequence, saving and restoring points of the game as they look
// ahead; the tests play small levels made for each case; the benchmarks
// time its frames. A session keeps all it changes to itself: sessions live
// side by side in one process, and the working folder stays as it is.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runner/headless/headless_platform.h"
#include "shell/game.h"
#include "shell/main_flow.h"

namespace vorpel {

// The folder a session's game keeps its files in. A scratch folder holds
// copies of the files it was asked for and is removed at its end, so that
// playing never writes beside the real files.
class WorkFolder {
public:
    // The working folder, named "." as the game always named it (the runner).
    static WorkFolder current();
    // A folder that holds the game's files already.
    static WorkFolder at(const std::filesystem::path& dir);
    // A fresh folder under the temporary directory with copies of these
    // files of `from` (found whatever their case); a file `from` lacks is
    // left out, so that the game meets its absence as it would anywhere.
    // Throws std::filesystem::filesystem_error when the folder or a copy
    // cannot be made.
    static WorkFolder scratch(const std::filesystem::path& from, const std::vector<std::string>& files);

    WorkFolder(WorkFolder&& other) noexcept;
    WorkFolder& operator=(WorkFolder&&) = delete;
    ~WorkFolder();

    const std::filesystem::path& path() const { return dir_; }

private:
    WorkFolder(std::filesystem::path dir, bool scratch);

    std::filesystem::path dir_;
    bool scratch_ = false;
    bool owned_ = true;  // false once moved from
};

class Session {
public:
    // The game finds its files in the folder, portable (GameFolders::portable_at);
    // the runner sets up the folders as the program does before the start-up.
    explicit Session(WorkFolder folder = WorkFolder::current());
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    HeadlessPlatform& platform() { return platform_; }
    Game& game() { return game_; }
    GameState& state() { return game_.state; }
    const std::filesystem::path& folder() const { return folder_.path(); }

    // The entry point the flow runs next; main_menu at first.
    Entry next() const { return next_; }
    // Sends the flow elsewhere, as a jump would (a tool that starts games
    // without the menu).
    void set_next(Entry entry) { next_ = entry; }

    // Start-up with this seed; a failure travels on as a GameError.
    void start_up(double seed);
    // The runner's program: start-up as run_program does it, then the game
    // until it ends; returns the exit status.
    int run_program(const StartOptions& options);

    // Keys, waits, screenshots and dumps at the waiting points, as the
    // runner's script has them; when they are used up the program ends
    // with status 0.
    void follow(std::vector<ScriptCommand> script) { platform_.run_script(std::move(script)); }

    // One turn of the trampoline, exactly as run_program takes it.
    Step step();
    // Runs until run_frame has returned once (true), or until the flow is
    // back at the menu or the program has ended (false). At the menu nothing
    // runs: the caller decides whether to go on into it.
    bool play_frame();
    // Runs until the program ends; returns its exit status.
    int run_to_end();
    // The status the program ended with, once it has.
    std::optional<int> exit_status() const { return exit_status_; }

    // A failure in an entry point goes to the game's error recovery by
    // default; a tool that has nobody to read the message box raises it.
    OnFailure on_failure = OnFailure::recover;

    // A point of the game to come back to: the state (its random sequence
    // with it) and the next entry. The open level and demo files are not
    // part of it: a look-ahead must not cross a level start.
    struct Snapshot {
        GameState state;
        Entry next = Entry::main_menu;
    };
    Snapshot save() const { return {game_.state, next_}; }
    void restore(const Snapshot& s);

private:
    WorkFolder folder_;
    HeadlessPlatform platform_;
    Machine machine_{platform_};
    Game game_{machine_};
    Entry next_ = Entry::main_menu;
    std::optional<int> exit_status_;
};

}  // namespace vorpel
