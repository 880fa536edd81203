// The headless runner: the same game and start-up as the window, on virtual
// time, driven by a script.
//   vorpel-run [--seed N] [--script FILE]

#include <iostream>

#include "display/headless/headless_platform.h"
#include "runtime/file_io.h"
#include "shell/game.h"
#include "shell/main_flow.h"
#include "shell/state_dump.h"

namespace {
// Exit code 2 is shared by bad arguments, an unreadable script and a failed dump.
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
        // A trailing --seed with no value fails this test and falls through to usage.
        if (arg == "--seed" && i + 1 < argc) {
            std::string value = argv[++i];
            try {
                std::size_t used = 0;
                options.seed = std::stod(value, &used);
                // stod must consume the whole value. For "12x", used is 2 against a size of 3, so
                // usage is printed; "abc" throws and also ends in usage.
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

    // Without --script the text stays empty and is parsed as an empty script.
    std::string script_text;
    if (!script_file.empty()) {
        vorpel::FileFailure failure;
        if (!vorpel::read_whole_file(script_file, script_text, failure)) {
            std::cerr << "vorpel-run: the script: " << failure.message() << "\n";
            return 2;
        }
    }

    vorpel::HeadlessPlatform platform;
    try {
        platform.run_script(vorpel::parse_script(script_text));
    } catch (const vorpel::ScriptError& e) {
        std::cerr << "vorpel-run: " << script_file << ": " << e.what() << "\n";
        return 2;
    }
    vorpel::Machine machine(platform);
    vorpel::Game game(machine);
    // Each dump is written through replace_file_atomically. A write failure throws ProgramExit
    // with 2.
    platform.dump_handler = [&game](const std::string& file) {
        vorpel::FileFailure failure;
        if (!vorpel::replace_file_atomically(file, vorpel::dump_state_json(game), failure)) {
            std::cerr << "vorpel-run: the dump: " << failure.message() << "\n";
            throw vorpel::ProgramExit{2};
        }
    };
    // With no --seed, options.seed is unset and start_up seeds from the time of day.
    return vorpel::run_program(game, options);
}
