#pragma once
// The player's settings, kept in vorpel.conf as plain "key = value" lines:
//   fullscreen = yes | no
//   window_width = 960          (the window's size when not on the whole screen)
//   window_height = 720
//   pause_when_unfocused = yes | no
// Blank lines and lines starting with '#' are skipped. A broken line, an
// unknown key or a bad value is ignored with a one-line warning; a missing
// file means the defaults.

#include <cstdint>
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

// The window as the settings keep it.
struct WindowShape {
    bool fullscreen = false;
    int width = 0;  // the size when not on the whole screen
    int height = 0;

    bool operator==(const WindowShape&) const = default;
};

// How long the window must stay as it is before a change is kept: a resize
// by dragging is many changes, and only where it comes to rest counts.
constexpr std::int64_t SETTLE_MILLISECONDS = 500;

// Keeps the window's settings as the player changes them, so that a crash
// loses none: the window tells it its shape at every waiting point, and a
// shape that differs from the one kept, and has not changed for
// SETTLE_MILLISECONDS, is written at once (in one step, write_settings).
// Only what the player changed is kept: the shape the window started with
// (a size asked for on the command line among it) is not written by itself.
class SettingsKeeper {
public:
    // `path` empty: there is no file to keep them in, and nothing is written.
    SettingsKeeper(std::string path, const Settings& read, const WindowShape& started, std::ostream& warnings);

    // The window at a waiting point, at `now_ms` of a steady clock.
    void observe(const WindowShape& now, std::int64_t now_ms);
    // The same, on the steady clock of the process.
    void observe(const WindowShape& now);
    // At the end of the program: a change not yet kept is written.
    void finish(const WindowShape& last);

    // The settings as last written or read.
    const Settings& settings() const { return settings_; }

private:
    void keep(const WindowShape& shape);

    std::string path_;
    Settings settings_;
    std::ostream& warnings_;
    WindowShape kept_;  // as the file holds it, or as the window started
    WindowShape seen_;  // at the last waiting point
    std::int64_t seen_since_ms_ = 0;
};

}  // namespace vorpel
