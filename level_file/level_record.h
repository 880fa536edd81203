#pragma once
// One level as the level file holds it, and a problem found in one. The
// game (level_file/level_reader.h) and the level tool
// (level_file/level_file_reader.h) read a record into this by the same walk
// of its values (level_file/record_fields.h), the tool writes it
// (level_file/level_writer.h), and both judge it by the rules of
// gameplay/level_rules.h.

#include <array>
#include <string>

#include "level_file/cell_codes.h"

namespace vorpel {

struct LevelRecord {
    std::string title;
    std::string subtitle;
    int bonus_lives = 0;
    int chasers = 0;
    int roamers = 0;
    int power_frames = 0;
    // cells[row][column], columns 0..33 as in the file.
    std::array<std::array<int, FILE_COLUMNS>, MAP_ROWS> cells{};

    bool operator==(const LevelRecord&) const = default;

    int at(int col, int row) const { return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]; }
    int& at(int col, int row) { return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]; }
};

// A problem of a level file. level, row and column are -1 when they do not
// apply: a problem of the whole file has no level, one of a level's titles
// or numbers no cell.
struct LevelProblem {
    int level = -1;
    int row = -1;
    int column = -1;
    std::string text;
    // For a problem the game refuses a level for: the few capitals the
    // message box shows after "LEVEL n: ", such as "NO START CELL". Empty
    // for the problems only the level tool reports.
    std::string brief = {};
};

// "level 3 row 12 column 7: <text>"
std::string describe(const LevelProblem& p);

}  // namespace vorpel
