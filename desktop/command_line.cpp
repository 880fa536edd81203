/*
 * Turns the program's arguments into one CommandLine, and gives the help and version texts.
 * parse_command_line walks the arguments once: it splits a "--name=value" form, checks the name
 * against the known options and takes a missing value from the next argument. The first problem
 * ends the walk with an Action::error line from failed. Actions combine by precedence, not by
 * order: help beats version, which beats the replay listing.
 */
#include "desktop/command_line.h"

#include "runtime/tool_output.h"
#include "runtime/value_reader.h"

namespace vorpel {

namespace {
// A fresh line, so any option read before the failure is dropped and only the action and the
// message remain.
CommandLine failed(const std::string& message) {
    CommandLine line;
    line.action = CommandLine::Action::error;
    line.error = message;
    return line;
}

// A whole number 1..MAX_WINDOW_SCALE.
std::optional<int> parse_scale(const std::string& text) {
    long n = 0;
    // "0" and "17" both give nullopt, as does any text parse_whole_number refuses.
    if (!parse_whole_number(text, n) || n < 1 || n > MAX_WINDOW_SCALE) return std::nullopt;
    return static_cast<int>(n);
}
}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> value;
        const std::size_t eq = arg.find('=');
        // Only arguments starting with "--" are split, at the first '=': "--data=a=b" gives
        // "--data" and "a=b", while "-h=1" stays whole and is then unknown.
        if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        const bool takes_value = arg == "--scale" || arg == "--data" || arg == "--replay";
        const bool known = takes_value || arg == "--help" || arg == "-h" || arg == "--version" ||
                           arg == "--fullscreen" || arg == "--window" || arg == "--replays";
        if (!known) return failed("unknown option '" + printable(shortened(arg)) + "'");
        if (value && !takes_value) return failed(arg + " takes no value");
        // The value of "--scale=" is an empty string, not a missing one, so it is not fetched from
        // the next argument.
        if (takes_value && !value) {
            if (i + 1 >= args.size())
                return failed(arg + (arg == "--scale"  ? " takes a number"
                                     : arg == "--data" ? " takes a folder"
                                                       : " takes a file"));
            // The next argument is taken whatever it looks like, so "--data --help" names a folder
            // called "--help".
            value = args[++i];
        }
        // Help overrides whatever action was set before it.
        if (arg == "--help" || arg == "-h") {
            line.action = CommandLine::Action::help;
        } else if (arg == "--version") {
            // Version only yields to help; it also replaces an earlier --replays.
            if (line.action != CommandLine::Action::help) line.action = CommandLine::Action::version;
        } else if (arg == "--replays") {
            // The listing is chosen only while nothing else was asked for, so "--version
            // --replays" stays version.
            if (line.action == CommandLine::Action::play) line.action = CommandLine::Action::list_replays;
        } else if (arg == "--replay") {
            if (value->empty()) return failed("--replay takes a file, not an empty name");
            line.replay_file = *value;
        } else if (arg == "--fullscreen") {
            line.fullscreen = true;
        } else if (arg == "--window") {
            line.fullscreen = false;
        } else if (arg == "--scale") {
            // A later --scale replaces an earlier one, as the last of --fullscreen and --window
            // wins.
            line.scale = parse_scale(*value);
            if (!line.scale)
                return failed("--scale takes a whole number from 1 to " + std::to_string(MAX_WINDOW_SCALE) + ", not '" +
                              printable(shortened(*value)) + "'");
        } else if (arg == "--data") {
            if (value->empty()) return failed("--data takes a folder, not an empty name");
            line.data_dir = *value;
        }
    }
    // With no arguments this is the default: play, with nothing overridden.
    return line;
}

std::string usage_text() {
    return "usage: vorpel [--fullscreen | --window] [--scale N] [--data DIR] [--replay FILE]\n"
           "       vorpel --replays | --help | --version\n"
           "  --fullscreen  play on the whole screen\n"
           "  --window      play in a window\n"
           "  --scale N     a window of N times 320 x 240 pixels (1 to " +
           std::to_string(MAX_WINDOW_SCALE) +
           ")\n"
           "  --data DIR    the game folder: its data files, and its records.txt\n"
           "  --replay FILE watch the replay FILE (hold a key to run it 8 times as fast, F8 to stop), then the menu\n"
           "  --replays     list the kept replays: date, score, level, lives, minutes, file\n"
           "  --help        this text\n"
           "  --version     the game's version\n";
}

std::string version_text() {
    std::string text = "vorpel ";
    text += game_version();
    text += "\n";
    return text;
}

}  // namespace vorpel
