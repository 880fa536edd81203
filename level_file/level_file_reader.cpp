#include "level_file/level_file_reader.h"

#include "level_file/record_fields.h"
#include "runtime/game_error.h"
#include "runtime/value_reader.h"

namespace vorpel {

namespace {

LevelProblem at(int level, int row = -1, int column = -1) { return LevelProblem{level, row, column, {}}; }

class ValueChecker {
public:
    ValueChecker(const std::string& bytes, const std::string& name, std::vector<LevelProblem>& problems)
        : in_(bytes, name), problems_(problems) {}

    bool at_end() const { return in_.at_end(); }
    int line() const { return in_.line(); }

    // A whole number of 16 bits; false (and a problem at `where`) for
    // anything else. The value is consumed either way, so the reading stays
    // in step with the game's.
    bool number(int& value, LevelProblem where, const std::string& what) {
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
    std::vector<LevelProblem>& problems_;
};

// The values of one record as the check takes them: the end of the file
// stops the record; a value that is not a whole number is reported, marks
// the record unreadable, and the reading goes on.
class CheckedValues final : public RecordValues {
public:
    CheckedValues(ValueChecker& in, int level, ReadLevel& read, std::vector<LevelProblem>& problems)
        : in_(in), level_(level), read_(read), problems_(problems) {}

    bool text(std::string& value, const RecordField& field) override {
        if (in_.at_end()) return ends_early(at(level_), field.name);
        value = in_.text();
        return true;
    }
    bool number(int& value, const RecordField& field) override {
        if (field.is_cell()) {
            const LevelProblem cell = at(level_, field.row, field.column);
            if (in_.at_end()) return ends_early(cell, "this cell; a level has 30 rows of 34 codes");
            if (!in_.number(value, cell, "")) read_.readable = false;
        } else {
            if (in_.at_end()) return ends_early(at(level_), std::string(field.name) + " and the map");
            if (!in_.number(value, at(level_), std::string(field.name) + " ")) read_.readable = false;
        }
        return true;
    }

private:
    bool ends_early(LevelProblem p, const std::string& before) {
        p.text = "the file ends before " + before;
        problems_.push_back(p);
        return false;
    }

    ValueChecker& in_;
    int level_;
    ReadLevel& read_;
    std::vector<LevelProblem>& problems_;
};

void read_records(ValueChecker& in, LevelFile& file, bool counted, std::vector<LevelProblem>& problems) {
    for (int level = 1; !counted || level <= file.level_count; ++level) {
        if (in.at_end()) {
            if (counted)
                problems.push_back({-1, -1, -1,
                                    "the level count is " + std::to_string(file.level_count) + " but the file holds " +
                                        std::to_string(level - 1) + (level - 1 == 1 ? " level" : " levels")});
            return;
        }
        ReadLevel l;
        CheckedValues values(in, level, l, problems);
        if (!read_record(values, l.record)) return;
        file.levels.push_back(l);
    }
    if (!in.at_end())
        problems.push_back({-1, -1, -1,
                            "the file goes on after level " + std::to_string(file.level_count) +
                                ", the last by its level count, at line " + std::to_string(in.line()) +
                                "; is the count right?"});
}

}  // namespace

LevelFile read_level_file(const std::string& bytes, const std::string& name, std::vector<LevelProblem>& problems) {
    LevelFile file;
    ValueChecker in(bytes, name, problems);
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

}  // namespace vorpel
