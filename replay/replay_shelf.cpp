/*
 * Keeps a folder of replay files and a tab-separated index of them, oldest line first.
 * read_replay_index parses the index and drops any line whose eight fields do not check out.
 * keep_replay writes a new replay under a name that no index line or existing file uses, then
 * appends its line. It then rewrites the index with only the kept games, and only after that
 * deletes the dropped files. replay_listing formats the parsed index as a table, and the index is
 * read afresh by each call.
 */
#include "replay/replay_shelf.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "runtime/file_io.h"
#include "runtime/value_reader.h"

namespace vorpel {

namespace fs = std::filesystem;

namespace {
constexpr const char* INDEX_HEADING =
    "# vorpel replays: file, date, score, level, lives, frames, ended, hall of fame name";

// Splits at every tab, so n tabs give n + 1 fields and empty fields survive: "a\t\tb" gives "a",
// "", "b". The last substring runs from start to npos, that is, to the line end.
std::vector<std::string> split_tabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

bool number_in(const std::string& text, long low, long high, long& out) {
    return parse_whole_number(text, out) && out >= low && out <= high;
}

// A file name the index may name: plain, in the folder itself.
bool plain_name(const std::string& name) {
    // Refusing separators and the index's own name means an index line can never make keep_replay
    // remove a file outside the folder, or the index itself.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name != REPLAY_INDEX;
}

// A text field of the index: a tab or a line end in it would break the line.
std::string field(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return text;
}

// Writes one line per kept replay in the order given, with fields in the heading's order; the
// heading starts with '#', so read_replay_index skips it.
std::string index_text(const std::vector<KeptReplay>& kept) {
    std::string text = std::string(INDEX_HEADING) + "\n";
    for (const KeptReplay& k : kept)
        text += k.file + "\t" + field(k.played_at) + "\t" + std::to_string(k.score) + "\t" + std::to_string(k.level) +
                "\t" + std::to_string(k.lives) + "\t" + std::to_string(k.frames) + "\t" + k.ended + "\t" +
                field(k.hall_name) + "\n";
    return text;
}
}  // namespace

std::vector<KeptReplay> read_replay_index(const std::string& folder) {
    std::vector<KeptReplay> kept;
    std::string text;
    FileFailure failure;
    // A missing or unreadable index gives an empty list, not an error.
    if (!read_whole_file((fs::path(folder) / REPLAY_INDEX).string(), text, failure)) return kept;
    for (const std::string& line : split_lines(text)) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = split_tabs(line);
        KeptReplay k;
        long score = 0, level = 0, lives = 0, frames = 0;
        // Score and lives must fit a 16-bit signed value, level must be 1 to 32767 and frames 1 to
        // MAX_REPLAY_FRAMES; a line with seven fields or a frame count of 0 is skipped.
        if (f.size() != 8 || !plain_name(f[0]) || !number_in(f[2], -32768, 32767, score) ||
            !number_in(f[3], 1, 32767, level) || !number_in(f[4], -32768, 32767, lives) ||
            !number_in(f[5], 1, MAX_REPLAY_FRAMES, frames))
            continue;
        k.file = f[0];
        k.played_at = f[1];
        k.score = static_cast<int>(score);
        k.level = static_cast<int>(level);
        k.lives = static_cast<int>(lives);
        k.frames = frames;
        k.ended = f[6];
        k.hall_name = f[7];
        kept.push_back(std::move(k));
    }
    return kept;
}

std::string replay_file_name(const Replay& replay) {
    std::string stamp;
    for (char c : replay.played_at) stamp += c == ' ' ? '_' : c == ':' ? '-' : c;
    return stamp + "_" + std::to_string(replay.result.score) + std::string(REPLAY_EXTENSION);
}

std::string keep_replay(const std::string& folder, const Replay& replay, const std::string& bytes, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot make the folder " + folder + ": " + ec.message();
        return {};
    }
    std::vector<KeptReplay> kept = read_replay_index(folder);
    std::set<std::string> names;
    for (const KeptReplay& k : kept) names.insert(k.file);

    // Two games that end in one second (the runner's) each get a name.
    const std::string base = replay_file_name(replay);
    std::string name = base;
    // Tries base, then base with -2, -3 and so on before the extension, until neither the index
    // nor the folder holds that name.
    for (int n = 2; names.count(name) != 0 || fs::exists(fs::path(folder) / name, ec); ++n)
        name = base.substr(0, base.size() - REPLAY_EXTENSION.size()) + "-" + std::to_string(n) +
               std::string(REPLAY_EXTENSION);

    const std::string path = (fs::path(folder) / name).string();
    FileFailure failure;
    if (!replace_file_atomically(path, bytes, failure)) {
        error = failure.message();
        return {};
    }
    KeptReplay k;
    k.file = name;
    k.played_at = replay.played_at;
    k.score = replay.result.score;
    k.level = replay.result.level;
    k.lives = replay.result.lives;
    k.frames = replay.result.frames;
    k.ended = replay_end_name(replay.result.ended);
    k.hall_name = replay.hall_name;
    kept.push_back(k);

    // The last KEPT_GAMES games stay, and every hall-of-fame game.
    std::vector<KeptReplay> staying;
    std::vector<std::string> leaving;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i + KEPT_GAMES >= kept.size() || !kept[i].hall_name.empty())
            staying.push_back(kept[i]);
        else
            leaving.push_back(kept[i].file);
    }
    // The index first: a replay it no longer names is only a stray file.
    if (!replace_file_atomically((fs::path(folder) / REPLAY_INDEX).string(), index_text(staying), failure)) {
        error = failure.message();
        return {};
    }
    // Removal failures only set ec, so the new replay's path is still returned.
    for (const std::string& gone : leaving) fs::remove(fs::path(folder) / gone, ec);
    return path;
}

std::string replay_listing(const std::string& folder) {
    std::string text = "date                 score  level  lives  minutes  file\n";
    for (const KeptReplay& k : read_replay_index(folder)) {
        char line[160];
        std::snprintf(line, sizeof line, "%-19s  %5d  %5d  %5d  %7.1f  ", k.played_at.c_str(), k.score, k.level,
                      k.lives, static_cast<double>(k.frames) / 18.2 / 60.0);
        text += line + (fs::path(folder) / k.file).string();
        if (!k.hall_name.empty()) text += "  (hall of fame: " + k.hall_name + ")";
        text += "\n";
    }
    return text;
}

}  // namespace vorpel
