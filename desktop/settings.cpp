/*
 * Reads and writes the player's settings file of "key = value" lines, and keeps the window's shape
 * in it while the game runs. read_settings trims each line, skips blank and '#' lines, and passes
 * the rest to apply_line, which sets one Settings field or returns the reason to ignore the line.
 * settings_text writes the same keys back, and write_settings puts that text in place in one
 * replace. SettingsKeeper holds the shape last kept and the shape last seen: observe writes a
 * shape once it has stayed the same for SETTLE_MILLISECONDS, and finish writes whatever still
 * differs at the end.
 */
#include "desktop/settings.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>

#include "runtime/file_io.h"
#include "runtime/tool_output.h"
#include "runtime/value_reader.h"

namespace vorpel {

namespace {
// Matching is exact and case-sensitive, so "Yes" or "ON" gives nullopt and the line is reported as
// a bad value.
std::optional<bool> parse_switch(const std::string& v) {
    if (v == "yes" || v == "true" || v == "on" || v == "1") return true;
    if (v == "no" || v == "false" || v == "off" || v == "0") return false;
    return std::nullopt;
}

// Only whole numbers from MIN_WINDOW_SIDE to MAX_WINDOW_SIDE inclusive pass: 200 and 16384 do,
// while 199 and 0 do not, so the file cannot ask for the automatic size by writing 0.
std::optional<int> parse_side(const std::string& v) {
    long n = 0;
    if (!parse_whole_number(v, n) || n < MIN_WINDOW_SIDE || n > MAX_WINDOW_SIDE) return std::nullopt;
    return static_cast<int>(n);
}

// Applies one line; the reason it is ignored otherwise.
std::string apply_line(const std::string& line, Settings& s) {
    // The split is at the first '=', so any later '=' stays part of the value.
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) return "not a 'key = value' line";
    const std::string key = trim(line.substr(0, eq));
    const std::string value = trim(line.substr(eq + 1));
    // Keys are compared after trimming, so spaces around them do not matter, but case does.
    if (key == "fullscreen" || key == "pause_when_unfocused") {
        const std::optional<bool> on = parse_switch(value);
        if (!on) return key + " takes yes or no, not '" + shortened(value) + "'";
        (key == "fullscreen" ? s.fullscreen : s.pause_when_unfocused) = *on;
        // An empty reason tells read_settings the line was applied; any other text becomes its
        // warning.
        return "";
    }
    if (key == "window_width" || key == "window_height") {
        const std::optional<int> side = parse_side(value);
        if (!side)
            return key + " takes a number of pixels from " + std::to_string(MIN_WINDOW_SIDE) + " to " +
                   std::to_string(MAX_WINDOW_SIDE) + ", not '" + shortened(value) + "'";
        (key == "window_width" ? s.window_width : s.window_height) = *side;
        return "";
    }
    return "unknown key '" + shortened(key) + "'";
}
}  // namespace

Settings read_settings(const std::string& path, std::ostream& warnings) {
    Settings settings;
    std::string text;
    FileFailure failure;
    if (!read_whole_file(path, text, failure)) {
        // Only a failed open with ENOENT, a file that does not exist, passes silently; any other
        // failure, or one after the file was opened, is warned about. Either way the defaults come
        // back.
        if (failure.problem != FileProblem::system || failure.err != ENOENT || failure.after_open)
            warnings << "vorpel: the settings: " << printable(failure.message()) << "; the defaults are used\n";
        return settings;
    }
    // Every line is counted, including blanks and comments, so a warning's line number matches the
    // file.
    int number = 0;
    for (const std::string& line : split_lines(text)) {
        ++number;
        const std::string t = trim(line);
        // The test runs on the trimmed line, so an indented comment is skipped too.
        if (t.empty() || t[0] == '#') continue;
        const std::string problem = apply_line(t, settings);
        if (!problem.empty())
            warnings << "vorpel: " << printable(path) << " line " << number << ": " << printable(problem)
                     << ", ignored\n";
    }
    // A size is only a size with both its sides.
    if ((settings.window_width == 0) != (settings.window_height == 0)) {
        warnings << "vorpel: " << printable(path) << ": the window size needs both window_width and window_height, "
                 << "ignored\n";
        // With only window_width = 960 given, the width is reset to 0 as well, which means the
        // automatic size.
        settings.window_width = settings.window_height = 0;
    }
    return settings;
}

std::string settings_text(const Settings& s) {
    std::string text = "# Vorpel's settings, written by the game.\n";
    text += std::string("fullscreen = ") + (s.fullscreen ? "yes" : "no") + "\n";
    // A size is written only when both sides are set, so a 0 x 0 size reads back as the automatic
    // one.
    if (s.window_width > 0 && s.window_height > 0) {
        text += "window_width = " + std::to_string(s.window_width) + "\n";
        text += "window_height = " + std::to_string(s.window_height) + "\n";
    }
    text += std::string("pause_when_unfocused = ") + (s.pause_when_unfocused ? "yes" : "no") + "\n";
    return text;
}

bool write_settings(const std::string& path, const Settings& settings, std::string& error) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    // A bare file name has an empty parent and no folder is made; a folder that already exists
    // leaves ec clear.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot make the folder " + folder.string() + ": " + ec.message();
        return false;
    }
    FileFailure failure;
    if (!replace_file_atomically(path, settings_text(settings), failure)) {
        error = failure.message();
        return false;
    }
    return true;
}

// kept_ and seen_ both start at the window's first shape, so that shape is written only if the
// window leaves it and settles elsewhere.
SettingsKeeper::SettingsKeeper(std::string path, const Settings& read, const WindowShape& started,
                               std::ostream& warnings)
    : path_(std::move(path)), settings_(read), warnings_(warnings), kept_(started), seen_(started) {}

// Each change of shape restarts the wait. Example: the shape changes at 1000 ms and stays; calls
// at 1200 and 1499 write nothing, and the call at 1500 writes it. A drag that reports a new size
// every 100 ms is written only once it stops.
void SettingsKeeper::observe(const WindowShape& now, std::int64_t now_ms) {
    if (now != seen_) {
        seen_ = now;
        seen_since_ms_ = now_ms;
    }
    // The seen_ != kept_ test keeps a shape that has already been written from being written again
    // at every later call.
    if (seen_ != kept_ && now_ms - seen_since_ms_ >= SETTLE_MILLISECONDS) keep(seen_);
}

void SettingsKeeper::observe(const WindowShape& now) {
    const auto since_start = std::chrono::steady_clock::now().time_since_epoch();
    // Only differences on this clock are used, so its epoch does not matter.
    observe(now, std::chrono::duration_cast<std::chrono::milliseconds>(since_start).count());
}

void SettingsKeeper::finish(const WindowShape& last) {
    // A shape that has not settled is written too, since no later observe will come.
    if (last != kept_) keep(last);
}

void SettingsKeeper::keep(const WindowShape& shape) {
    // Tried once for each change: a file that cannot be written is not
    // tried again at every waiting point.
    kept_ = shape;
    // With no path the shape still counts as kept, so later calls stay quiet.
    if (path_.empty()) return;
    // Fields the window does not carry, such as pause_when_unfocused, come from the settings as
    // last read or written.
    Settings next = settings_;
    next.fullscreen = shape.fullscreen;
    next.window_width = shape.width;
    next.window_height = shape.height;
    std::string error;
    if (!write_settings(path_, next, error)) {
        warnings_ << "vorpel: cannot keep the settings: " << printable(error) << "\n";
        return;
    }
    // After a failed write settings_ keeps its earlier values, while kept_ already holds the new
    // shape.
    settings_ = next;
}

}  // namespace vorpel
