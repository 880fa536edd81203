#pragma once
// Small level files for tests, drawn in the modders' legend
// (level_file/legend.h, `vorpel-levels legend`): rows of up to 32 characters
// for columns 1..32, walled up to column 32 and given starting at row 5 (or
// another first row), the other rows wall; the seam copies are added. A
// plain wall keeps the first wall picture (code 11) rather than one chosen
// from its neighbours: the tests are about the rules, not the looks. A
// character outside the legend, or a row too long, throws: the test that
// drew it fails, naming the row.

#include <stdexcept>
#include <string>
#include <vector>

#include "level_file/legend.h"
#include "level_file/level_record.h"
#include "level_file/level_writer.h"

namespace vorpel::testing {

struct TestLevel {
    std::string title = "TEST";
    std::string subtitle = "LEVEL";
    int bonus_lives = 0, chasers = 0, roamers = 0, power = 100;
    std::vector<std::string> rows;  // from row first_row down
    int first_row = 5;
    // A level is cleared when its items are gone; unless a case is about
    // clearing, an item walled in far below keeps the level going.
    bool keep_going = true;
};

inline LevelRecord test_record(const TestLevel& l) {
    LevelRecord r;
    r.title = l.title;
    r.subtitle = l.subtitle;
    r.bonus_lives = l.bonus_lives;
    r.chasers = l.chasers;
    r.roamers = l.roamers;
    r.power_frames = l.power;
    for (auto& row : r.cells) row.fill(PLAIN_WALL_MARK);
    for (std::size_t i = 0; i < l.rows.size(); ++i) {
        const std::string& drawn = l.rows[i];
        const int row = l.first_row + static_cast<int>(i);
        std::vector<std::string> faults;
        MapRowCodes codes{};
        if (row < 0 || row >= MAP_ROWS) faults.push_back("row " + std::to_string(row) + " is outside the map");
        if (drawn.size() > codes.size()) faults.push_back("more than 32 characters");
        if (faults.empty()) map_row_codes(drawn + std::string(codes.size() - drawn.size(), PLAIN_WALL), codes, faults);
        if (!faults.empty()) throw std::invalid_argument("test level row \"" + drawn + "\": " + faults.front());
        for (int col = FIRST_COLUMN; col <= LAST_COLUMN; ++col)
            r.at(col, row) = codes[static_cast<std::size_t>(col - FIRST_COLUMN)];
    }
    if (l.keep_going) r.at(16, 28) = code::ITEM;
    for (int row = 0; row < MAP_ROWS; ++row) {
        r.at(LEFT_COPY_COLUMN, row) = r.at(LAST_COLUMN, row);
        r.at(RIGHT_COPY_COLUMN, row) = r.at(FIRST_COLUMN, row);
    }
    return r;
}

inline std::string level_record(const TestLevel& l) { return format_level_record(test_record(l)); }

inline std::string level_file(const std::vector<TestLevel>& levels) {
    std::vector<LevelRecord> records;
    for (const TestLevel& l : levels) records.push_back(test_record(l));
    return format_level_file(records);
}

}  // namespace vorpel::testing
