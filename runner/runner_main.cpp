// The headless runner: the same game and start-up as the window, on virtual
// time, driven by a script.
//   vorpel-run [--seed N] [--script FILE]

#include <fstream>
#include <iostream>
#include <sstream>

#include "runner/session.h"
#include "runner/state_dump.h"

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
        std::ifstream in(script_file, std::ios::binary);
        if (!in) {
            std::cerr << "vorpel-run: cannot read the script \"" << script_file << "\"\n";
            return 2;
        }
        std::ostringstream all;
        all << in.rdbuf();
        script_text = all.str();
    }

    vorpel::Session session;  // in the current folder
    try {
        session.follow(vorpel::parse_script(script_text));
    } catch (const vorpel::ScriptError& e) {
        std::cerr << "vorpel-run: " << script_file << ": " << e.what() << "\n";
        return 2;
    }
    session.platform().dump_handler = [&session](const std::string& file) {
        std::ofstream out(file, std::ios::binary);
        out << vorpel::dump_state_json(session.game());
        if (!out) {
            std::cerr << "vorpel-run: cannot write the dump \"" << file << "\"\n";
            throw vorpel::ProgramExit{2};
        }
    };
    return session.run_program(options);
}
