/*
 * Turns one level's readable source into a level record, and a record back into source.
 * compile_level_source clears the record and runs a SourceCompiler: it reads "key: value" lines up
 * to "map:" and checks each against FIELDS, then reads exactly 30 map rows, writing each playfield
 * cell's code and marking which cells were plain wall characters. Only when nothing failed does it
 * fill the header fields and call choose_walls, which styles the marked walls and writes the seam
 * copies. format_level_source writes the header and one legend character per playfield cell, then
 * compiles its own text and compares the result with the input, so it returns only text that
 * rebuilds the identical record.
 */
#include "tools/levels/level_source.h"

#include <map>

#include "assets/wall_tiles.h"
#include "gameplay/maze_cells.h"
#include "level_file/legend.h"
#include "runtime/file_io.h"
#include "runtime/value_reader.h"
#include "tools/levels/wall_choice.h"

namespace vorpel::levels {

namespace {

// One allowed header key: a text field takes any value without a double quote and ignores low and
// high; a number field must be a whole number within low..high inclusive.
struct HeaderField {
    const char* key;
    bool text;
    long low, high;
};
// Each key must appear exactly once before "map:", and compile reports every absent one; the style
// range is the one choose_walls and wall_style_of work with.
constexpr HeaderField FIELDS[] = {
    {"title", true, 0, 0},
    {"subtitle", true, 0, 0},
    {"lives", false, 0, 99},
    {"chasers", false, 0, MAX_ACTORS},
    {"roamers", false, 0, MAX_ACTORS},
    {"power", false, -32768, 32767},
    {"style", false, 0, WALL_STYLES - 1},
};

// Used once per source; level_ and errors_ belong to the caller, and failed_ is set by any error
// and never cleared, so every error is collected while the header fields are written only on
// success.
class SourceCompiler {
public:
    SourceCompiler(const std::string& name, LevelRecord& level, std::vector<std::string>& errors)
        : name_(name), level_(level), errors_(errors) {}

    bool compile(const std::string& text) {
        const std::vector<std::string> lines = split_lines(text);
        std::size_t i = 0;
        for (; i < lines.size(); ++i) {
            const std::string t = trim(lines[i]);
            // "map:" is tested before blanks and comments are skipped, and any other line before
            // it is treated as a header line.
            if (t == "map:") break;
            if (t.empty() || t[0] == '#') continue;
            header_line(t, static_cast<int>(i) + 1);
        }
        for (const HeaderField& f : FIELDS)
            if (!values_.count(f.key)) error(0, std::string("the \"") + f.key + ":\" line is missing");
        if (i == lines.size()) {
            error(0, "the \"map:\" line is missing");
            return false;
        }
        // The map is always the 30 lines right after "map:"; blank and comment lines are not
        // skipped there.
        map(lines, i + 1);
        // This also stops on header errors, so std::stoi below only sees values that passed
        // parse_whole_number and its range; a missing key would otherwise reach std::stoi as an
        // empty string.
        if (failed_) return false;
        level_.title = values_["title"];
        level_.subtitle = values_["subtitle"];
        level_.bonus_lives = std::stoi(values_["lives"]);
        level_.chasers = std::stoi(values_["chasers"]);
        level_.roamers = std::stoi(values_["roamers"]);
        level_.power_frames = std::stoi(values_["power"]);
        // Must follow map(), since it reads plain_ and the neighbouring codes map_row wrote.
        choose_walls(level_, plain_, std::stoi(values_["style"]));
        return true;
    }

private:
    void error(int line, const std::string& text) {
        errors_.push_back(name_ + (line > 0 ? " line " + std::to_string(line) : "") + ": " + text);
        failed_ = true;
    }

    void header_line(const std::string& t, int line) {
        // Only the first colon splits, so "title: A: B" gives the value "A: B"; a line without a
        // colon is refused by the check below.
        const auto colon = t.find(':');
        const std::string key = trim(t.substr(0, colon));
        const HeaderField* field = nullptr;
        for (const HeaderField& f : FIELDS)
            if (colon != std::string::npos && key == f.key) field = &f;
        if (field == nullptr) {
            error(line,
                  "\"" + t + "\" is not one of title:, subtitle:, lives:, chasers:, roamers:, power:, style:, map:");
            return;
        }
        if (values_.count(key)) {
            error(line, "a second \"" + key + ":\" line");
            return;
        }
        // Trimming drops blanks at a title's ends, which is why such a title cannot come back from
        // a source.
        const std::string value = trim(t.substr(colon + 1));
        long v = 0;
        // For example "lives: 100" is refused against the range 0..99.
        if (!field->text && (!parse_whole_number(value, v) || v < field->low || v > field->high)) {
            error(line, key + " must be a whole number of " + std::to_string(field->low) + ".." +
                            std::to_string(field->high) + ", not \"" + value + "\"");
            return;
        }
        if (field->text && value.find('"') != std::string::npos) {
            error(line, "a title cannot hold a double quote");
            return;
        }
        values_[key] = value;
    }

    void map(const std::vector<std::string>& lines, std::size_t first) {
        if (lines.size() < first + MAP_ROWS) {
            error(static_cast<int>(lines.size()), "the map has " + std::to_string(lines.size() - first) +
                                                      " rows; it needs " + std::to_string(MAP_ROWS));
            return;
        }
        for (int row = 0; row < MAP_ROWS; ++row)
            map_row(lines[first + static_cast<std::size_t>(row)], row, static_cast<int>(first) + row + 1);
        // Blank lines after the map are allowed; any other text there is an error.
        for (std::size_t i = first + MAP_ROWS; i < lines.size(); ++i)
            if (!trim(lines[i]).empty()) error(static_cast<int>(i) + 1, "text after the map's 30 rows");
    }

    void map_row(const std::string& text, int row, int line) {
        MapRowCodes codes{};
        std::vector<std::string> faults;
        map_row_codes(text, codes, faults);
        for (const std::string& f : faults) error(line, f);
        for (int col = FIRST_COLUMN; col <= LAST_COLUMN; ++col) {
            level_.at(col, row) = codes[static_cast<std::size_t>(col - FIRST_COLUMN)];
            // A row whose length differs from the code count marks no plain walls; otherwise a
            // cell is plain when its own character is PLAIN_WALL.
            plain_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] =
                text.size() == codes.size() && text[static_cast<std::size_t>(col - FIRST_COLUMN)] == PLAIN_WALL;
        }
    }

    std::string name_;
    LevelRecord& level_;
    std::vector<std::string>& errors_;
    std::map<std::string, std::string> values_;
    // The loop in map_row covers only playfield columns, so the copy columns are never marked.
    CellMask plain_{};
    bool failed_ = false;
};

}  // namespace

bool compile_level_source(const std::string& text, const std::string& name, LevelRecord& level,
                          std::vector<std::string>& errors) {
    // Cleared first so nothing from an earlier use of the record survives.
    level = LevelRecord{};
    return SourceCompiler(name, level, errors).compile(text);
}

namespace {
// Styled wall codes are one run starting at code::FIRST_WALL, WALL_TILES_PER_STYLE codes per
// style.
constexpr int FIRST_STYLED_WALL = code::FIRST_WALL;
constexpr int LAST_STYLED_WALL = code::FIRST_WALL + WALL_STYLES * WALL_TILES_PER_STYLE - 1;

// The map character of a playfield cell, or 0 when the legend has none.
char map_character(int c) {
    // Every styled wall maps to the plain wall character, since compiling picks the tile again
    // from the neighbours; both codes of a door map to the one character of its direction.
    if (c >= FIRST_STYLED_WALL && c <= LAST_STYLED_WALL) return PLAIN_WALL;
    if (c == code::DOOR_OPEN_FROM_LEFT || c == code::DOOR_CLOSED_RIGHT_HALF) return DOOR_RIGHTWARDS;
    if (c == code::DOOR_CLOSED_LEFT_HALF || c == code::DOOR_OPEN_FROM_RIGHT) return DOOR_LEFTWARDS;
    for (const LegendEntry& e : legend())
        if (e.code == c) return e.symbol;
    return 0;
}
}  // namespace

// The first styled wall found, row by row over the playfield columns, decides: code FIRST_WALL + 2
// * WALL_TILES_PER_STYLE + 3 gives style 2.
int wall_style_of(const LevelRecord& level) {
    for (int row = 0; row < MAP_ROWS; ++row)
        for (int col = FIRST_COLUMN; col <= LAST_COLUMN; ++col)
            if (const int c = level.at(col, row); c >= FIRST_STYLED_WALL && c <= LAST_STYLED_WALL)
                return (c - FIRST_STYLED_WALL) / WALL_TILES_PER_STYLE;
    return 0;
}

std::string format_level_source(const LevelRecord& level, std::string& why) {
    const std::string EOL = "\n";
    std::string out = "title: " + level.title + EOL + "subtitle: " + level.subtitle + EOL;
    out += "lives: " + std::to_string(level.bonus_lives) + EOL;
    out += "chasers: " + std::to_string(level.chasers) + EOL;
    out += "roamers: " + std::to_string(level.roamers) + EOL;
    out += "power: " + std::to_string(level.power_frames) + EOL;
    out += "style: " + std::to_string(wall_style_of(level)) + EOL + "map:" + EOL;
    // The copy columns are left out; compiling writes them again from the playfield.
    for (int row = 0; row < MAP_ROWS; ++row) {
        for (int col = FIRST_COLUMN; col <= LAST_COLUMN; ++col) {
            const char ch = map_character(level.at(col, row));
            // The first cell without a character stops the formatting.
            if (ch == 0) {
                why = "row " + std::to_string(row) + " column " + std::to_string(col) + ": the code " +
                      std::to_string(level.at(col, row)) + " has no character in the legend";
                return "";
            }
            out += ch;
        }
        out += EOL;
    }
    // Whatever the source cannot say (a title with a quote or blanks at its
    // ends, numbers out of a source's ranges, walls that are not one style's
    // joins, seam copies out of step) shows as a difference on the way back.
    LevelRecord back;
    // Only the first message of the compile is kept as the reason.
    std::vector<std::string> errors;
    if (!compile_level_source(out, "the source", back, errors)) {
        why = errors.front();
        return "";
    }
    // The whole record is compared, copy columns included.
    if (!(back == level)) {
        why =
            "its walls or seam copies are not what a source builds (each wall joined to its neighbours in one "
            "style, the copy columns equal to columns 32 and 1)";
        return "";
    }
    return out;
}

}  // namespace vorpel::levels
