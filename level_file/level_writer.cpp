/*
 * Writes a record's values in the order read_record takes them, with the four numbers in
 * RECORD_NUMBERS order and every line ended by EOL.
 */
#include "level_file/level_writer.h"

#include "level_file/record_fields.h"

namespace vorpel {

namespace {
const std::string EOL = "\r\n";
}  // namespace

std::string format_level_record(const LevelRecord& l) {
    // Quoted, so that a title may hold commas and begin with blanks.
    std::string out = "\"" + l.title + "\"" + EOL;
    out += "\"" + l.subtitle + "\"" + EOL;
    for (const RecordNumber& n : RECORD_NUMBERS) {
        // Puts a comma before every number except the one at the start of the array, giving
        // "3,4,2,300".
        if (&n != RECORD_NUMBERS) out += ',';
        out += std::to_string(l.*n.value);
    }
    out += EOL;
    for (int row = 0; row < MAP_ROWS; ++row) {
        for (int col = 0; col < FILE_COLUMNS; ++col) {
            if (col) out += ',';
            out += std::to_string(l.at(col, row));
        }
        out += EOL;
    }
    return out;
}

std::string format_level_file(const std::vector<LevelRecord>& levels) {
    // The count is the number of records given, so it matches what follows.
    std::string out = std::to_string(levels.size()) + EOL;
    for (const LevelRecord& l : levels) out += format_level_record(l);
    return out;
}

}  // namespace vorpel
