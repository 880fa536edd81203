// vorpel-levels: compiles the level sources into a level file, and checks
// any level file.

#include <cstdio>
#include <string>
#include <vector>

#include "level_file/legend.h"
#include "runtime/file_io.h"
#include "runtime/tool_output.h"
#include "tools/levels/level_build.h"
#include "tools/levels/level_checks.h"

namespace {

using namespace vorpel;
using namespace vorpel::levels;

// Printed after every command-line error and at the head of the --help text.
constexpr const char* USAGE =
    "usage: vorpel-levels build LEVEL_DIR OUT.txt\n"
    "       vorpel-levels check FILE\n"
    "       vorpel-levels legend\n"
    "       vorpel-levels --help | --version\n";

constexpr const char* DETAILS = R"(
Builds the game's level file from its readable sources, and checks level files.

  build LEVEL_DIR OUT.txt  compile the level sources of the folder LEVEL_DIR
                           (one .txt file per level, played in the order of
                           their names) into the level file OUT.txt; a source
                           with a problem check would find is refused, naming
                           its file and line, and nothing is written
  check FILE               read the level file FILE as the game does and print
                           every problem with its level, row and column (those
                           the game refuses are marked so)
  legend                   print the characters of a source's map and the cell
                           codes they stand for
  --help                   this text
  --version                the game's version

Exit status: 0 when done; 1 when check finds a problem, a source has one, or
a file cannot be read or written; 2 for a bad command line.
)";

// A broken file can have a problem in every value; the first ones tell
// enough.
constexpr std::size_t MAX_SHOWN = 200;

// Shows at most MAX_SHOWN messages, each through printable, then a count of the rest: 250 messages
// give 200 lines and "... and 50 more problems". It always returns 1, so callers return it
// directly as the exit status.
int report(const std::vector<std::string>& messages) {
    for (std::size_t i = 0; i < messages.size() && i < MAX_SHOWN; ++i)
        std::fprintf(stderr, "%s\n", vorpel::printable(messages[i]).c_str());
    if (messages.size() > MAX_SHOWN) std::fprintf(stderr, "... and %zu more problems\n", messages.size() - MAX_SHOWN);
    return 1;
}

// A command line the tool cannot take: what is wrong with it, then the usage.
int usage_error(const std::string& message) {
    std::fprintf(stderr, "vorpel-levels: %s\n%s", vorpel::printable(message).c_str(), USAGE);
    return 2;
}

// The last write of a command that worked: its report on the standard output.
int finished() {
    std::string error;
    // A failed write of standard output turns a finished command into exit status 1 instead of 0.
    if (!vorpel::flush_standard_output(error)) return report({"vorpel-levels: " + error});
    return 0;
}

int build(const std::string& dir, const std::string& out) {
    std::vector<std::string> errors;
    // Any error from any source means the output file is left untouched and the last message says
    // so.
    const std::string text = build_level_file(dir, errors);
    if (!errors.empty()) {
        errors.push_back("vorpel-levels: " + out + " not written");
        return report(errors);
    }
    vorpel::FileFailure failure;
    // Reached only when every source compiled; a write failure gives exit status 1.
    if (!vorpel::replace_file_atomically(out, text, failure)) return report({"vorpel-levels: " + failure.message()});
    // The count comes from listing the folder again with level_source_paths, not from the built
    // text.
    std::printf("%s: %zu levels\n", vorpel::printable(out).c_str(), level_source_paths(dir).size());
    return finished();
}

// Exits 1 for an unreadable file or for any problem at all, whether or not the game refuses the
// level for it; 0 only after "no problems".
int check(const std::string& path) {
    std::string bytes;
    vorpel::FileFailure failure;
    if (!vorpel::read_whole_file(path, bytes, failure)) return report({"vorpel-levels: " + failure.message()});
    std::vector<std::string> messages;
    for (const LevelProblem& p : check_level_file(bytes, path)) messages.push_back(report_line(path, p));
    if (!messages.empty()) return report(messages);
    std::printf("%s: no problems\n", vorpel::printable(path).c_str());
    return finished();
}

// Each door is printed as its character twice, once for each of its two codes.
int legend_table() {
    std::printf("%c  wall, its picture chosen from the walls around it\n", PLAIN_WALL);
    for (const LegendEntry& e : legend()) std::printf("%c  %s (code %d)\n", e.symbol, e.meaning, e.code);
    std::printf("%c%c swing door crossed moving right (codes %d, %d)\n", DOOR_RIGHTWARDS, DOOR_RIGHTWARDS,
                vorpel::code::DOOR_OPEN_FROM_LEFT, vorpel::code::DOOR_CLOSED_RIGHT_HALF);
    std::printf("%c%c swing door crossed moving left (codes %d, %d)\n", DOOR_LEFTWARDS, DOOR_LEFTWARDS,
                vorpel::code::DOOR_CLOSED_LEFT_HALF, vorpel::code::DOOR_OPEN_FROM_RIGHT);
    return finished();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // When answer_help_or_version holds a value, that value is the exit status and no command
    // runs.
    if (const auto answered = answer_help_or_version(args, "vorpel-levels", std::string(USAGE) + DETAILS))
        return *answered;
    if (args.empty()) return usage_error("no command");
    const std::string& command = args[0];
    struct Command {
        const char* name;
        std::size_t operands;
        const char* takes;
    };
    // operands counts the arguments after the command name.
    constexpr Command COMMANDS[] = {
        {"build", 2, "a folder of level sources and the level file to write"},
        {"check", 1, "one level file"},
        {"legend", 0, "nothing more"},
    };
    for (const Command& c : COMMANDS) {
        if (command != c.name) continue;
        // For "check a b" args has 3 entries against 1 operand, so the message names "b".
        if (args.size() - 1 > c.operands) return usage_error("unexpected argument '" + args[c.operands + 1] + "'");
        if (args.size() - 1 < c.operands) return usage_error(command + " takes " + c.takes);
        // An empty argument is refused before any file is touched.
        for (std::size_t i = 1; i < args.size(); ++i)
            if (args[i].empty()) return usage_error(command + " takes " + c.takes + ", not an empty name");
        if (command == "build") return build(args[1], args[2]);
        if (command == "check") return check(args[1]);
        // Only legend is left here, as build and check have returned.
        return legend_table();
    }
    return usage_error("unknown command '" + command + "'");
}
