#pragma once
// The player's settings, kept in vorpel.conf as plain "key = value" lines:
//   fullscreen = yes | no
//   window_width = 960          (the window's size when not on the whole screen)
//   window_height = 720
//   pause_when_unfocused = yes | no
// Blank lines and lines starting with '#' are skipped. A broken line, an
// unknown key or a bad value is ignored with a one-line warning; a missing
// file means the defaults.

#include <ostream>
#include <string>

namespace vorpel {

struct Settings {
    bool fullscreen = false;
    int window_width = 0;  // 0: the game picks a size that fits the screen
    int window_height = 0;
    bool pause_when_unfocused = true;

    bool operator==(const Settings&) const = default;
};

// A window side the settings take; anything else is a bad value.
constexpr int MIN_WINDOW_SIDE = 200;
constexpr int MAX_WINDOW_SIDE = 16384;

// The settings of the file at `path`; warnings go to `warnings`, one line
// each, naming the file and the line.
Settings read_settings(const std::string& path, std::ostream& warnings);

// The file's text for these settings.
std::string settings_text(const Settings& settings);

// Writes the file in one step, creating its folder with its parents; false
// with the reason in `error` when it cannot.
bool write_settings(const std::string& path, const Settings& settings, std::string& error);

}  // namespace vorpel
