// The headless runner: the same game and start-up as the window, on virtual
// time, driven by a script.
//   vorpel-run [--seed N] [--script FILE] [--data DIR]
// A test and automation tool must not touch a player's files by surprise:
// unless it plays a game folder (--data DIR, or a current folder that holds
// default.pcx), it plays on a scratch copy of the player's own files
// (records.txt), removed at its end; the data files are found as the game
// finds them. See docs/choices.md.

#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "runner/session.h"
#include "runner/state_dump.h"
#include "runtime/file_io.h"
#include "runtime/game_folders.h"
#include "runtime/tool_output.h"

namespace {

// The largest seed taken: its hundredths still fit the generator's seed.
constexpr double MAX_SEED = 1e15;

int usage_error(const std::string& message) {
    std::cerr << "vorpel-run: " << vorpel::printable(message)
              << "\nusage: vorpel-run [--seed N] [--script FILE] [--data DIR]\n";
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
    vorpel::StartOptions options;
    std::string script_file;
    std::string data_dir;
    bool script_given = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seed" || arg == "--script" || arg == "--data") {
            if (i + 1 >= argc)
                return usage_error(arg + (arg == "--seed" ? " takes a number" : arg == "--data" ? " takes a folder" : " takes a file"));
            const std::string value = argv[++i];
            if (arg == "--seed") {
                double seed = 0;
                if (!parse_seed(value, seed)) return usage_error("--seed takes a number, not '" + vorpel::shortened(value) + "'");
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

    std::string script_text;
    if (script_given) {
        vorpel::FileFailure failure;
        if (!vorpel::read_whole_file(script_file, script_text, failure)) {
            std::cerr << "vorpel-run: the script: " << vorpel::printable(failure.message()) << "\n";
            return 2;
        }
    }

    // The data files and the records are looked up as the game does it;
    // away from a game folder the records are a scratch copy.
    const vorpel::GameFolders folders = vorpel::GameFolders::locate(vorpel::FolderSources::of_process(data_dir));
    std::optional<vorpel::WorkFolder> work;
    try {
        work.emplace(folders.in_game_folder() ? vorpel::WorkFolder::current()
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
    return session.run_program(options);
}
