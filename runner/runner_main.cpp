// The headless runner: the same game and start-up as the window, on virtual
// time, driven by a script.
//   vorpel-run [--seed N] [--script FILE]

#include <cstring>
#include <iostream>

#include "runner/session.h"
#include "runner/state_dump.h"
#include "runtime/file_io.h"

namespace {
int usage() {
    std::cerr << "usage: vorpel-run [--seed N] [--script FILE]\n";
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    vorpel::StartOptions options;
    std::string script_file;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--seed" && i + 1 < argc) {
            std::string value = argv[++i];
            try {
                std::size_t used = 0;
                options.seed = std::stod(value, &used);
                if (used != value.size()) return usage();
            } catch (const std::exception&) {
                return usage();
            }
        } else if (arg == "--script" && i + 1 < argc) {
            script_file = argv[++i];
        } else {
            return usage();
        }
    }

    std::string script_text;
    if (!script_file.empty()) {
        vorpel::FileFailure failure;
        if (!vorpel::read_whole_file(script_file, script_text, failure)) {
            std::cerr << "vorpel-run: the script: " << failure.message() << "\n";
            return 2;
        }
    }

    vorpel::Session session;  // in the current folder
    try {
        session.follow(vorpel::parse_script(script_text));
    } catch (const vorpel::ScriptError& e) {
        std::cerr << "vorpel-run: " << script_file << ": " << e.what() << "\n";
        return 2;
    }
    session.platform().dump_handler = [&session](const std::string& file) {
        vorpel::FileFailure failure;
        if (!vorpel::replace_file_atomically(file, vorpel::dump_state_json(session.game()), failure)) {
            std::cerr << "vorpel-run: cannot write the dump \"" << file << "\": " << std::strerror(failure.err) << "\n";
            throw vorpel::ProgramExit{2};
        }
    };
    return session.run_program(options);
}
