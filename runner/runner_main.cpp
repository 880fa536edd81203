// The headless runner: the same game and start-up as the window, on virtual
// time, driven by a script. Its usage and its help, the script language in
// full, are below. A test and automation tool must not touch a player's files
// by surprise: unless it plays a game folder (--data DIR, or a current folder
// that holds default.pcx), it plays on a scratch copy of the player's own
// files (records.txt), removed at its end. See docs/choices.md.

#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "runner/replay_check.h"
#include "runner/session.h"
#include "runner/state_dump.h"
#include "runtime/file_io.h"
#include "runtime/game_folders.h"
#include "runtime/tool_output.h"
#include "shell/replay_flow.h"

namespace {

// The largest seed taken: its hundredths still fit the generator's seed.
constexpr double MAX_SEED = 1e15;

constexpr const char* USAGE =
    "usage: vorpel-run [--seed N] [--data DIR] --script FILE [--record FILE]\n"
    "       vorpel-run [--data DIR] --verify FILE\n"
    "       vorpel-run --help | --version\n";

constexpr const char* DETAILS = R"(
Plays the game without a window, on virtual time, as the script FILE says: at
every point where the game waits, exactly one clock tick (1/18.2 s) passes, so
a run never depends on the speed of the machine.

  --seed N       seed the random generator with the number N (at most 1e15
                 either way); without it the seed comes from the clock, which
                 starts at noon, so every run of a script plays the same game
  --data DIR     play the game folder DIR: its data files and its records.txt
  --script FILE  the script to play
  --record FILE  write the replay of the first game the script starts to FILE
  --verify FILE  play the replay FILE back and compare every checksum and the
                 result: "score S, level L, lives N, frames F: verified" and
                 status 0, or "differs at frame F: ..." and status 1; a file
                 that is no replay the game can take is status 2
  --help         this text
  --version      the game's version

Where the files are: with --data DIR, or when the current folder is a game
folder (it holds default.pcx), the runner reads and writes there. Otherwise it
works on a fresh scratch copy of the per-user files ($XDG_DATA_HOME/vorpel,
by default ~/.local/share/vorpel), so that a run never changes them; the data
files (default.pcx, default.txt, demo.txt) come from the current folder, else
from the per-user folder, else from the installed share/vorpel. The shots and
dumps a script names are written relative to the current folder.

The script: one command per line; blank lines are skipped, a line starting
with # is a comment, and # after the argument of wait, key, shot and dump
starts one too (key # presses the # key).
  wait N      let N clock ticks pass (a whole number, 0 or more)
  key K       press one key: a printable character, or one of
              UP DOWN LEFT RIGHT F8 ENTER ESC BACKSPACE TAB SPACE
  type TEXT   press the characters of the rest of the line, blanks and #
              included
  shot FILE   write the shown picture as a 320 x 200 PNG
  dump FILE   write the game state as JSON: every field of it, and the palette
The run ends at the next point where the game waits after the last command.

Exit status: 0 at the end of the script; the game's own status when the game
ends by itself; 1 after a fatal run-time error (its message on stderr); 2 for
a bad command line, a script the runner cannot read or take, or a shot or dump
it cannot write.
)";

int usage_error(const std::string& message) {
    std::cerr << "vorpel-run: " << vorpel::printable(message) << "\n" << USAGE;
    return 2;
}

// A number, written whole, of -MAX_SEED..MAX_SEED: "nan", "inf" and "2x" are not.
bool parse_seed(const std::string& text, double& seed) {
    try {
        std::size_t used = 0;
        seed = std::stod(text, &used);
        return used == text.size() && std::isfinite(seed) && std::fabs(seed) <= MAX_SEED;
    } catch (const std::exception&) {
        return false;
    }
}

// The per-user files the game reads and writes; none without a per-user folder.
std::vector<std::string> player_files(const vorpel::GameFolders& folders) {
    if (folders.user_data().empty()) return {};
    return {"records.txt"};
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto answered = vorpel::answer_help_or_version(args, "vorpel-run", std::string(USAGE) + DETAILS))
        return *answered;
    vorpel::StartOptions options;
    std::string script_file;
    std::string data_dir;
    std::string record_file;
    std::string verify_file;
    bool script_given = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--record" || arg == "--verify") {
            if (i + 1 >= args.size() || args[i + 1].empty()) return usage_error(arg + " takes a file");
            (arg == "--record" ? record_file : verify_file) = args[++i];
        } else if (arg == "--seed" || arg == "--script" || arg == "--data") {
            if (i + 1 >= args.size())
                return usage_error(arg + (arg == "--seed"   ? " takes a number"
                                          : arg == "--data" ? " takes a folder"
                                                            : " takes a file"));
            const std::string& value = args[++i];
            if (arg == "--seed") {
                double seed = 0;
                if (!parse_seed(value, seed))
                    return usage_error("--seed takes a number, not '" + vorpel::shortened(value) + "'");
                options.seed = seed;
            } else if (arg == "--data") {
                if (value.empty()) return usage_error("--data takes a folder, not an empty name");
                data_dir = value;
            } else {
                if (value.empty()) return usage_error("--script takes a file, not an empty name");
                script_file = value;
                script_given = true;
            }
        } else {
            return usage_error("unexpected argument '" + vorpel::shortened(arg) + "'");
        }
    }

    if (!verify_file.empty() && (script_given || !record_file.empty()))
        return usage_error("--verify plays a replay alone, without --script or --record");
    // Without a script the runner would only start the game and stop it.
    if (!script_given && verify_file.empty()) return usage_error("no script: name one with --script FILE");

    const vorpel::GameFolders folders = vorpel::GameFolders::locate(vorpel::FolderSources::of_process(data_dir));
    if (!verify_file.empty()) {
        std::string bytes;
        if (vorpel::FileFailure failure; !vorpel::read_whole_file(verify_file, bytes, failure)) {
            std::cerr << "vorpel-run: " << vorpel::printable(failure.message()) << "\n";
            return 2;
        }
        // The play back touches no file of the player's: a scratch folder of nothing.
        std::optional<vorpel::Session> session;
        try {
            session.emplace(vorpel::WorkFolder::scratch(".", {}));
        } catch (const std::filesystem::filesystem_error& e) {
            std::cerr << "vorpel-run: cannot make a scratch folder: " << vorpel::printable(e.what()) << "\n";
            return 1;
        }
        session->game().folders = folders.with_player_files_in(session->folder().string());
        const vorpel::VerifyReport report = vorpel::verify_replay_bytes(*session, verify_file, bytes);
        (report.status == 0 ? std::cout : std::cerr)
            << (report.status == 2 ? "vorpel-run: " : "") << report.line << "\n";
        return report.status;
    }

    std::string script_text;
    if (vorpel::FileFailure failure; !vorpel::read_whole_file(script_file, script_text, failure)) {
        std::cerr << "vorpel-run: the script: " << vorpel::printable(failure.message()) << "\n";
        return 2;
    }

    // The data files and the records are looked up as the game does it;
    // away from a game folder the records are a scratch copy.
    std::optional<vorpel::WorkFolder> work;
    try {
        work.emplace(folders.in_game_folder()
                         ? vorpel::WorkFolder::current()
                         : vorpel::WorkFolder::scratch(folders.user_data(), player_files(folders)));
    } catch (const std::filesystem::filesystem_error& e) {
        std::cerr << "vorpel-run: cannot copy the player's files: " << vorpel::printable(e.what()) << "\n";
        return 1;
    }
    vorpel::Session session(std::move(*work));
    session.game().folders =
        folders.in_game_folder() ? folders : folders.with_player_files_in(session.folder().string());
    try {
        session.follow(vorpel::parse_script(script_text));
    } catch (const vorpel::ScriptError& e) {
        // The script's own text in the message is escaped already.
        std::cerr << "vorpel-run: " << vorpel::printable(script_file) << ": " << e.what() << "\n";
        return 2;
    }
    session.platform().dump_handler = [&session](const std::string& file) {
        vorpel::FileFailure failure;
        if (!vorpel::replace_file_atomically(file, vorpel::dump_state_json(session.game()), failure)) {
            std::cerr << "vorpel-run: cannot write the dump \"" << vorpel::printable(file)
                      << "\": " << vorpel::printable(failure.reason()) << "\n";
            throw vorpel::ProgramExit{2};
        }
    };
    // The replays are kept beside the records, as the game keeps them.
    vorpel::ReplayDeck& deck = session.game().replay;
    deck.shelf = vorpel::replay_shelf_of(session.game().folders);
    bool record_failed = false;
    bool recorded = false;
    if (!record_file.empty())
        deck.on_recorded = [&](const vorpel::Replay&, const std::string& bytes) {
            if (recorded) return;  // the first game only
            recorded = true;
            vorpel::FileFailure failure;
            if (!vorpel::replace_file_atomically(record_file, bytes, failure)) {
                std::cerr << "vorpel-run: cannot write the replay: " << vorpel::printable(failure.message()) << "\n";
                record_failed = true;
            }
        };
    const int status = session.run_program(options);
    if (!record_file.empty() && !recorded && status == 0) {
        std::cerr << "vorpel-run: no game to record: the script starts none\n";
        return 2;
    }
    return record_failed && status == 0 ? 2 : status;
}
