// The attract demo's recording tool: it plans a recording by playing the real
// game headless, and checks one under many seeds. Its usage and help are below.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "runner/session.h"
#include "runtime/file_io.h"
#include "runtime/game_error.h"
#include "runtime/tool_output.h"
#include "runtime/value_reader.h"
#include "tools/demo/demo_check.h"
#include "tools/demo/planner.h"

namespace fs = std::filesystem;

namespace {

// Printed after every command-line error, and at the head of the help text, where main joins it
// with DETAILS.
constexpr const char* USAGE =
    "usage: vorpel-demo record DIR [OUT] [--worlds N] [--horizon N]\n"
    "       vorpel-demo check DIR [SEEDS]\n"
    "       vorpel-demo --help | --version\n";

constexpr const char* DETAILS = R"(
Records the demo the menu plays when it is left alone (six blocks of 300
moves, one block on each of the first six levels), and checks a recording.
DIR is a game folder: it holds default.pcx, default.txt and demo.txt.

  record DIR [OUT]  plan a recording on the first six levels of
                    DIR/default.txt by playing the game headless against many
                    random seeds at once, and write it to OUT (DIR/demo.txt);
                    it takes a few minutes
  check DIR [SEEDS] play DIR/demo.txt under SEEDS seeds (1..1000000, 1000) and
                    report the runs that lose a life, the lives lost on each
                    level, the game overs, the levels cleared before their
                    block ends, and the game's mechanics the demo shows
  --worlds N        record: the seeds planned against (1..1000, 24)
  --horizon N       record: the frames looked ahead (1..1000, 48)
  --help            this text
  --version         the game's version

Exit status: 0 when done; 1 when check sees a game over or an early clear, or
a file cannot be read or written; 2 for a bad command line.
)";

// Reports a bad command line on standard error, followed by the usage, and returns exit status 2.
int usage_error(const std::string& message) {
    std::cerr << "vorpel-demo: " << vorpel::printable(message) << "\n" << USAGE;
    return 2;
}

// Reports a failed read, write or run on standard error and returns exit status 1.
int fail(const std::string& message) {
    std::cerr << "vorpel-demo: " << vorpel::printable(message) << "\n";
    return 1;
}

// The last write of a command that worked: its report on the standard output.
int finished(int status) {
    std::string error;
    // A failed flush turns a finished command into status 1, so a check with a clean report can
    // still exit 1 when its output could not be written.
    return vorpel::flush_standard_output(error) ? status : fail(error);
}

// A whole number of low..high, digits only ("2x", "-5" and "0x10" are not).
bool whole_number(const std::string& text, long low, long high, long& value) {
    // The digit filter runs before parsing, so signs, blanks and hex prefixes are refused even
    // where parse_whole_number might accept them. With --worlds, "1000" passes and "1001" fails
    // the range.
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos &&
           vorpel::parse_whole_number(text, value) && value >= low && value <= high;
}

// Refuses an output the recording could never be written to before minutes
// of planning: a folder that does not exist, or something that is not a file.
bool writable_place(const fs::path& out, std::string& error) {
    std::error_code ec;
    // out is always absolute here, since it comes from the absolute dir or from fs::absolute, so
    // its parent is a real folder path.
    const fs::path folder = out.parent_path();
    // The error_code overload makes an unreadable folder count as missing instead of throwing.
    if (!fs::is_directory(folder, ec)) {
        error = "cannot write " + out.string() + ": the folder " + folder.string() + " does not exist";
        return false;
    }
    struct stat st {};
    // A failed stat means nothing is there yet, which is allowed. Only something that exists and
    // is not a regular file is refused.
    if (::stat(out.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = "cannot write " + out.string() + ": " +
                (S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file");
        return false;
    }
    return true;
}

int record(const fs::path& dir, const std::vector<std::string>& args) {
    fs::path out = dir / "demo.txt";
    bool out_given = false;
    vorpel::demo::PlanOptions options;
    options.verbose = true;
    // Option values are consumed with their option, and the ++i below skips them. Any other
    // argument that does not start with "--" is taken as OUT, including one that starts with a
    // single dash.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--worlds" || arg == "--horizon") {
            long n = 0;
            if (i + 1 >= args.size()) return usage_error(arg + " takes a whole number of 1..1000");
            if (!whole_number(args[i + 1], 1, 1000, n))
                return usage_error(arg + " takes a whole number of 1..1000, not '" + args[i + 1] + "'");
            (arg == "--worlds" ? options.worlds : options.horizon) = static_cast<int>(n);
            ++i;
        } else if (arg.rfind("--", 0) == 0) {
            return usage_error("unknown option '" + arg + "'");
        } else if (out_given || arg.empty()) {
            return usage_error("unexpected argument '" + arg + "'");
        } else {
            // A relative OUT is resolved against the current directory, not against DIR.
            out = fs::absolute(arg);
            out_given = true;
        }
    }
    std::string error;
    // This runs before planning, so a bad OUT fails at once instead of after minutes of play.
    if (!writable_place(out, error)) return fail(error);
    std::vector<int> moves;
    {
        // Planning plays on scratch copies of the recording files. Leaving the block ends the
        // scratch folder before anything is written to OUT.
        const vorpel::WorkFolder scratch = vorpel::WorkFolder::scratch(dir, vorpel::demo::RECORDING_FILES);
        moves = vorpel::demo::plan_recording(scratch.path(), options);
    }
    vorpel::FileFailure failure;
    // Only the final text is written, in one replacement, so a failed write never leaves a
    // half-written recording behind.
    if (!vorpel::replace_file_atomically(out.string(), vorpel::demo::format_recording(moves), failure))
        return fail(failure.message() + "; the recording was not written");
    std::cout << "wrote " << vorpel::printable(out.string()) << " (" << moves.size() << " moves)\n";
    return finished(0);
}

int check(const fs::path& dir, const std::vector<std::string>& args) {
    long seeds = 1000;
    // SEEDS is the only argument check takes; without it, 1000 seeds are played.
    if (args.size() > 1) return usage_error("unexpected argument '" + args[1] + "'");
    if (!args.empty() && !whole_number(args[0], 1, 1000000, seeds))
        return usage_error("SEEDS must be a whole number of 1..1000000, not '" + args[0] + "'");
    // The seeds start at 1, so check 500 plays seeds 1 through 500.
    const auto report = vorpel::demo::check_recording(dir, static_cast<int>(seeds), 1);
    std::cout << report.text();
    // Lost lives alone keep the status at 0; only a game over or an early clear makes it 1.
    return finished(report.game_overs == 0 && report.cleared_early == 0 ? 0 : 1);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // A help or version request is answered here with its own status, before any command is looked
    // at.
    if (const auto answered = vorpel::answer_help_or_version(args, "vorpel-demo", std::string(USAGE) + DETAILS))
        return *answered;
    if (args.empty()) return usage_error("no command");
    const std::string& verb = args[0];
    if (verb != "record" && verb != "check") return usage_error("unknown command '" + verb + "'");
    if (args.size() < 2 || args[1].empty()) return usage_error(verb + " takes the folder DIR of the game's files");
    std::error_code ec;
    // An error while testing the path counts the same as a path that is not a folder.
    if (!fs::is_directory(args[1], ec)) return usage_error("DIR must be a folder, not '" + args[1] + "'");
    const fs::path dir = fs::absolute(args[1]);
    const std::vector<std::string> rest(args.begin() + 2, args.end());
    try {
        // A failure thrown from planning or checking becomes a one-line message and exit status 1,
        // not an uncaught exception.
        return verb == "record" ? record(dir, rest) : check(dir, rest);
    } catch (const vorpel::GameError& e) {
        return fail(e.what());
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}
