#pragma once
// The game's command line:
//   vorpel [--fullscreen | --window] [--scale N] [--data DIR] [--replay FILE]
//   vorpel --replays | --help | --version
// Options given here win over the settings file for that run.

#include <optional>
#include <string>
#include <vector>

namespace vorpel {

// The largest window asked for by --scale: 16 x 320 x 240 is past any screen.
constexpr int MAX_WINDOW_SCALE = 16;

struct CommandLine {
    enum class Action { play, help, version, list_replays, error };
    Action action = Action::play;
    std::optional<bool> fullscreen;  // --fullscreen (true) or --window (false); the last one counts
    std::optional<int> scale;        // --scale N: the window is N times 320 x 240
    std::string data_dir;            // --data DIR: the game folder, played portable
    std::string replay_file;         // --replay FILE: a replay to watch, then the menu
    std::string error;               // for Action::error: one line naming the bad option
};

// The arguments after the program's name. Options take their value as the
// next argument or after '=' (--scale=3).
CommandLine parse_command_line(const std::vector<std::string>& args);

// The usage and the options, as --help prints them.
std::string usage_text();

// "vorpel " and the version.
std::string version_text();

}  // namespace vorpel
