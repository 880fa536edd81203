#include "tools/levels/level_file_reader.h"

#include "runtime/game_error.h"
#include "runtime/value_reader.h"

namespace vorpel::levels {

namespace {

class RecordReader {
public:
    RecordReader(const std::string& bytes, const std::string& name, std::vector<Problem>& problems)
        : in_(bytes, name), problems_(problems) {}

    bool at_end() const { return in_.at_end(); }
    int line() const { return in_.line(); }

    // A whole number of 16 bits; false (and a problem at `where`) for
    // anything else. The value is consumed either way, so the reading stays
    // in step with the game's.
    bool number(int& value, Problem where, const std::string& what) {
        const int line = in_.line();
        const std::string token = in_.read_number_token();
        long v = 0;
        if (!parse_whole_number(token, v) || v < -32768 || v > 32767) {
            where.text =
                what + "\"" + token + "\" on line " + std::to_string(line) + " is not a whole number of -32768..32767";
            problems_.push_back(where);
            return false;
        }
        value = static_cast<int>(v);
        return true;
    }
    std::string text() { return in_.read_text(); }

private:
    ValueReader in_;
    std::vector<Problem>& problems_;
};

Problem at(int level, int row = -1, int column = -1) { return Problem{level, row, column, {}}; }

// Reads one record; false when the file ends inside it.
bool read_record(RecordReader& in, int level, ReadLevel& l, std::vector<Problem>& problems) {
    auto ends_early = [&](Problem p, const std::string& before) {
        p.text = "the file ends before " + before;
        problems.push_back(p);
        return false;
    };
    LevelRecord& r = l.record;
    r.title = in.text();
    if (in.at_end()) return ends_early(at(level), "the subtitle");
    r.subtitle = in.text();
    struct NumberField {
        int& value;
        const char* what;
    };
    const NumberField numbers[] = {{r.bonus_lives, "the bonus lives "},
                                   {r.chasers, "the chaser count "},
                                   {r.roamers, "the roamer count "},
                                   {r.power_frames, "the power period "}};
    for (const NumberField& f : numbers) {
        if (in.at_end()) return ends_early(at(level), std::string(f.what) + "and the map");
        if (!in.number(f.value, at(level), f.what)) l.readable = false;
    }
    for (int row = 0; row < MAP_ROWS; ++row) {
        for (int col = 0; col < FILE_COLUMNS; ++col) {
            if (in.at_end()) return ends_early(at(level, row, col), "this cell; a level has 30 rows of 34 codes");
            if (!in.number(r.at(col, row), at(level, row, col), "")) l.readable = false;
        }
    }
    return true;
}

void read_records(RecordReader& in, LevelFile& file, bool counted, std::vector<Problem>& problems) {
    for (int level = 1; !counted || level <= file.level_count; ++level) {
        if (in.at_end()) {
            if (counted)
                problems.push_back({-1, -1, -1,
                                    "the level count is " + std::to_string(file.level_count) + " but the file holds " +
                                        std::to_string(level - 1) + (level - 1 == 1 ? " level" : " levels")});
            return;
        }
        ReadLevel l;
        if (!read_record(in, level, l, problems)) return;
        file.levels.push_back(l);
    }
    if (!in.at_end())
        problems.push_back({-1, -1, -1,
                            "the file goes on after level " + std::to_string(file.level_count) +
                                ", the last by its level count, at line " + std::to_string(in.line()) +
                                "; is the count right?"});
}

}  // namespace

LevelFile read_level_file(const std::string& bytes, const std::string& name, std::vector<Problem>& problems) {
    LevelFile file;
    RecordReader in(bytes, name, problems);
    if (in.at_end()) {
        problems.push_back({-1, -1, -1, "the file is empty; it starts with the number of levels"});
        return file;
    }
    try {
        if (!in.number(file.level_count, at(-1), "the level count ")) return file;
        // A count below 1 makes the game reopen the file at every level start
        // and read its first record each time; the records are still checked.
        const bool counted = file.level_count > 0;
        if (!counted)
            problems.push_back({-1, -1, -1,
                                "the level count is " + std::to_string(file.level_count) +
                                    "; the game then plays the first level over and over"});
        read_records(in, file, counted, problems);
    } catch (const GameError& e) {
        // The end tests keep the reader inside the bytes; should it still
        // refuse, the file gets a message, not a crash.
        problems.push_back({-1, -1, -1, "the file cannot be read: " + e.detail()});
    }
    return file;
}

}  // namespace vorpel::levels
