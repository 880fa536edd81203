// The headless runner: the same game and start-up as the window, on virtual
// time, driven by a script.
//   vorpel-run [--seed N] [--script FILE]

#include <cmath>
#include <cstring>
#include <iostream>

#include "runner/session.h"
#include "runner/state_dump.h"
#include "runtime/file_io.h"
#include "runtime/game_folders.h"
#include "runtime/tool_output.h"

namespace {

// The largest seed taken: its hundredths still fit the generator's seed.
constexpr double MAX_SEED = 1e15;

int usage_error(const std::string& message) {
    std::cerr << "vorpel-run: " << vorpel::printable(message) << "\nusage: vorpel-run [--seed N] [--script FILE]\n";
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

}  // namespace

int main(int argc, char** argv) {
    vorpel::StartOptions options;
    std::string script_file;
    bool script_given = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seed" || arg == "--script") {
            if (i + 1 >= argc) return usage_error(arg + (arg == "--seed" ? " takes a number" : " takes a file"));
            const std::string value = argv[++i];
            if (arg == "--seed") {
                double seed = 0;
                if (!parse_seed(value, seed)) return usage_error("--seed takes a number, not '" + value + "'");
                options.seed = seed;
            } else {
                if (value.empty()) return usage_error("--script takes a file, not an empty name");
                script_file = value;
                script_given = true;
            }
        } else {
            return usage_error("unexpected argument '" + arg + "'");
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

    vorpel::Session session;  // in the current folder
    // The data files and the records are looked up as the game does it.
    session.game().folders = vorpel::GameFolders::locate(vorpel::FolderSources::of_process());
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
