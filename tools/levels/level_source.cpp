#include "tools/levels/level_source.h"

#include <map>

#include "assets/wall_tiles.h"
#include "runtime/file_io.h"
#include "runtime/value_reader.h"
#include "tools/levels/wall_choice.h"

namespace vorpel::levels {

const std::vector<LegendEntry>& legend() {
    static const std::vector<LegendEntry> entries = {
        {'.', code::ITEM, "item"},
        {'_', code::FLOOR, "empty floor"},
        {'o', code::POWER, "power item"},
        {'>', code::ARROW_RIGHT, "item with a right arrow"},
        {'<', code::ARROW_LEFT, "item with a left arrow"},
        {'v', code::ARROW_DOWN, "item with a down arrow"},
        {'^', code::ARROW_UP, "item with an up arrow"},
        {'=', code::GATE_CLOSED, "gate, opening and closing for the enemies"},
        {'~', code::ACTOR_PASSAGE, "passage for the enemies only, always open"},
        {'H', code::HOME, "home of the enemies"},
        {'h', code::HOME_WITH_ITEM, "home of the enemies, holding an item"},
        {'R', code::START_RIGHT, "player start, facing right"},
        {'L', code::START_LEFT, "player start, facing left"},
        {'U', code::START_UP, "player start, facing up"},
        {'D', code::START_DOWN, "player start, facing down"},
        {'+', PIPE_CROSS, "pipe junction"},
        {'|', PIPE_VERTICAL, "vertical pipe"},
        {'-', PIPE_HORIZONTAL, "horizontal pipe"},
        {'[', PIPE_END, "left end of a horizontal pipe"},
        {'/', PIPE_ELBOW, "pipe bend joining right and down"},
        {'*', PILLAR, "round stone pillar"},
        {'T', STONE_TORCH, "stone block with a torch"},
        {'W', STONE_GRILLE, "stone block with a barred window"},
        {'C', STONE_CRACKED, "cracked stone block"},
    };
    return entries;
}

namespace {

constexpr int PLAIN_WALL_MARK = code::FIRST_WALL;  // any wall code, until the tiles are chosen
constexpr int MAP_WIDTH = WRAP_COLUMNS;

struct HeaderField {
    const char* key;
    bool text;
    long low, high;
};
constexpr HeaderField FIELDS[] = {
    {"title", true, 0, 0},
    {"subtitle", true, 0, 0},
    {"lives", false, 0, 99},
    {"chasers", false, 0, MAX_ACTORS},
    {"roamers", false, 0, MAX_ACTORS},
    {"power", false, -32768, 32767},
    {"style", false, 0, WALL_STYLES - 1},
};

class SourceCompiler {
public:
    SourceCompiler(const std::string& name, LevelRecord& level, std::vector<std::string>& errors)
        : name_(name), level_(level), errors_(errors) {}

    bool compile(const std::string& text) {
        const std::vector<std::string> lines = split_lines(text);
        std::size_t i = 0;
        for (; i < lines.size(); ++i) {
            const std::string t = trim(lines[i]);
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
        map(lines, i + 1);
        if (failed_) return false;
        level_.title = values_["title"];
        level_.subtitle = values_["subtitle"];
        level_.bonus_lives = std::stoi(values_["lives"]);
        level_.chasers = std::stoi(values_["chasers"]);
        level_.roamers = std::stoi(values_["roamers"]);
        level_.power_frames = std::stoi(values_["power"]);
        choose_walls(level_, plain_, std::stoi(values_["style"]));
        return true;
    }

private:
    void error(int line, const std::string& text) {
        errors_.push_back(name_ + (line > 0 ? " line " + std::to_string(line) : "") + ": " + text);
        failed_ = true;
    }

    void header_line(const std::string& t, int line) {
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
        const std::string value = trim(t.substr(colon + 1));
        long v = 0;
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
        for (std::size_t i = first + MAP_ROWS; i < lines.size(); ++i)
            if (!trim(lines[i]).empty()) error(static_cast<int>(i) + 1, "text after the map's 30 rows");
    }

    void map_row(const std::string& text, int row, int line) {
        if (text.size() != static_cast<std::size_t>(MAP_WIDTH)) {
            error(line, "a map row has " + std::to_string(MAP_WIDTH) + " characters; this one has " +
                            std::to_string(text.size()));
            return;
        }
        for (int i = 0; i < MAP_WIDTH; ++i) {
            const char ch = text[static_cast<std::size_t>(i)];
            const int col = FIRST_COLUMN + i;
            auto& plain = plain_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            if (ch == PLAIN_WALL) {
                plain = true;
                level_.at(col, row) = PLAIN_WALL_MARK;
            } else if (ch == DOOR_RIGHTWARDS || ch == DOOR_LEFTWARDS) {
                continue;  // below, once the whole row is known
            } else if (const LegendEntry* e = entry(ch)) {
                level_.at(col, row) = e->code;
            } else {
                error(line, "column " + std::to_string(col) + ": '" + std::string(1, ch) + "' is not in the legend");
            }
        }
        doors(text, row, line);
    }

    // A door is two equal door characters side by side; a run of them may
    // wrap around the seam, so it is read from a cell that is no door.
    void doors(const std::string& text, int row, int line) {
        auto is_door = [&](int i) {
            return text[static_cast<std::size_t>(i % MAP_WIDTH)] == DOOR_RIGHTWARDS ||
                   text[static_cast<std::size_t>(i % MAP_WIDTH)] == DOOR_LEFTWARDS;
        };
        int from = 0;
        while (from < MAP_WIDTH && is_door(from)) ++from;
        if (from == MAP_WIDTH) {
            error(line, "a row of doors only");
            return;
        }
        for (int i = from + 1; i < from + MAP_WIDTH; ++i) {
            if (!is_door(i)) continue;
            const char ch = text[static_cast<std::size_t>(i % MAP_WIDTH)];
            const int left = FIRST_COLUMN + i % MAP_WIDTH, right = FIRST_COLUMN + (i + 1) % MAP_WIDTH;
            if (i + 1 >= from + MAP_WIDTH || text[static_cast<std::size_t>((i + 1) % MAP_WIDTH)] != ch) {
                error(line,
                      "column " + std::to_string(left) + ": a door takes two cells, \"" + std::string(2, ch) + "\"");
                return;
            }
            const bool rightwards = ch == DOOR_RIGHTWARDS;
            level_.at(left, row) = rightwards ? code::DOOR_OPEN_FROM_LEFT : code::DOOR_CLOSED_LEFT_HALF;
            level_.at(right, row) = rightwards ? code::DOOR_CLOSED_RIGHT_HALF : code::DOOR_OPEN_FROM_RIGHT;
            ++i;
        }
    }

    static const LegendEntry* entry(char ch) {
        for (const LegendEntry& e : legend())
            if (e.symbol == ch) return &e;
        return nullptr;
    }

    std::string name_;
    LevelRecord& level_;
    std::vector<std::string>& errors_;
    std::map<std::string, std::string> values_;
    CellMask plain_{};
    bool failed_ = false;
};

}  // namespace

bool compile_level_source(const std::string& text, const std::string& name, LevelRecord& level,
                          std::vector<std::string>& errors) {
    level = LevelRecord{};
    return SourceCompiler(name, level, errors).compile(text);
}

}  // namespace vorpel::levels
