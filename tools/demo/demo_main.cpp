// The attract demo's recording tool.
//   vorpel-demo record DIR [OUT] [--worlds N] [--horizon N]
//                                  plans a recording on the first six levels of
//                                  DIR/default.txt (DIR also holds default.pcx)
//                                  and writes it to OUT (default DIR/demo.txt)
//   vorpel-demo check DIR [SEEDS]  plays DIR/demo.txt on DIR/default.txt under
//                                  SEEDS seeds (default 1000) and reports how
//                                  often it loses a life, ends in a game over
//                                  or clears a level before its block ends

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "runner/session.h"
#include "runtime/file_io.h"
#include "runtime/game_error.h"
#include "tools/demo/demo_check.h"
#include "tools/demo/planner.h"

namespace fs = std::filesystem;

namespace {
int usage() {
    std::cerr
        << "usage: vorpel-demo record DIR [OUT] [--worlds N] [--horizon N]\n       vorpel-demo check DIR [SEEDS]\n";
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string verb = argv[1];
    const fs::path dir = fs::absolute(argv[2]);
    try {
        if (verb == "record") {
            fs::path out = dir / "demo.txt";
            vorpel::demo::PlanOptions options;
            options.verbose = true;
            for (int i = 3; i < argc; ++i) {
                const std::string arg = argv[i];
                if ((arg == "--worlds" || arg == "--horizon") && i + 1 < argc) {
                    const int n = std::atoi(argv[++i]);
                    if (n < 1 || n > 1000) return usage();
                    (arg == "--worlds" ? options.worlds : options.horizon) = n;
                } else if (arg.rfind("--", 0) == 0) {
                    return usage();
                } else {
                    out = fs::absolute(arg);
                }
            }
            std::vector<int> moves;
            {
                const vorpel::WorkFolder scratch = vorpel::WorkFolder::scratch(dir, vorpel::demo::RECORDING_FILES);
                moves = vorpel::demo::plan_recording(scratch.path(), options);
            }
            vorpel::FileFailure failure;
            if (!vorpel::replace_file_atomically(out.string(), vorpel::demo::format_recording(moves), failure)) {
                std::cerr << "vorpel-demo: " << failure.message() << "\n";
                return 1;
            }
            std::cout << "wrote " << out.string() << " (" << moves.size() << " moves)\n";
            return 0;
        }
        if (verb == "check") {
            const int seeds = argc > 3 ? std::stoi(argv[3]) : 1000;
            const auto report = vorpel::demo::check_recording(dir, seeds, 1);
            std::cout << report.text();
            return report.game_overs == 0 && report.cleared_early == 0 ? 0 : 1;
        }
    } catch (const vorpel::GameError& e) {
        std::cerr << "vorpel-demo: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "vorpel-demo: " << e.what() << "\n";
        return 1;
    }
    return usage();
}
