/*
 * Walks a record field by field, handing each field to values with its names. It stops at the
 * first false and leaves the rest of record as it was.
 */
#include "level_file/record_fields.h"

namespace vorpel {

bool read_record(RecordValues& values, LevelRecord& record) {
    if (!values.text(record.title, {"", "the title"})) return false;
    if (!values.text(record.subtitle, {"", "the subtitle"})) return false;
    for (const RecordNumber& n : RECORD_NUMBERS)
        if (!values.number(record.*n.value, {n.brief, n.name})) return false;
    for (int row = 0; row < MAP_ROWS; ++row)
        for (int col = 0; col < FILE_COLUMNS; ++col)
            if (!values.number(record.at(col, row), {"", "", row, col})) return false;
    return true;
}

}  // namespace vorpel
