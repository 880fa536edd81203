#pragma once
// The values of a level record in the order the file holds them, and their
// names: the game's reader and the level tool's both walk a record through
// read_record, and differ only in how they take a value and what they make of
// one they cannot take.

#include <string>

#include "level_file/level_record.h"

namespace vorpel {

// One value of a record, named for messages.
struct RecordField {
    const char* brief;          // the game's name in a refusal: "LIVES"; "" for a text or a cell
    const char* name;           // the level tool's: "the bonus lives"; "" for a cell
    int row = -1, column = -1;  // a cell's place in the map

    bool is_cell() const { return row >= 0; }
};

// Where the values of a record come from.
class RecordValues {
public:
    // Reads the next value of `field` into `value`. False stops the record
    // there, unfinished; a value that is read but cannot be taken is the
    // reader's to report, and the reading may go on.
    virtual bool text(std::string& value, const RecordField& field) = 0;
    virtual bool number(int& value, const RecordField& field) = 0;

protected:
    ~RecordValues() = default;
};

// Reads one record: the title, the subtitle, the bonus lives, the chasers,
// the roamers, the power period, then the map row by row, columns 0..33.
// False when the values stopped it.
bool read_record(RecordValues& values, LevelRecord& record);

// The four numbers between the titles and the map, in file order.
struct RecordNumber {
    int LevelRecord::*value;
    const char* brief;
    const char* name;
};
inline constexpr RecordNumber RECORD_NUMBERS[] = {
    {&LevelRecord::bonus_lives, "LIVES", "the bonus lives"},
    {&LevelRecord::chasers, "CHASERS", "the chaser count"},
    {&LevelRecord::roamers, "ROAMERS", "the roamer count"},
    {&LevelRecord::power_frames, "POWER", "the power period"},
};

}  // namespace vorpel
