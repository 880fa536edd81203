/*
 * Writes levels as the text of a level file with CRLF line ends: the level count, then for each
 * level its quoted title and subtitle, one line of its four numbers and one comma-separated line
 * per map row.
 */
#include "tools/levels/level_writer.h"

namespace vorpel::levels {

std::string format_level_file(const std::vector<LevelRecord>& levels) {
    const std::string eol = "\r\n";
    std::string out = std::to_string(levels.size()) + eol;
    for (const LevelRecord& l : levels) {
        // Quoted, so that a title may hold commas and begin with blanks.
        out += "\"" + l.title + "\"" + eol;
        out += "\"" + l.subtitle + "\"" + eol;
        out += std::to_string(l.bonus_lives) + "," + std::to_string(l.chasers) + "," + std::to_string(l.roamers) + "," +
               std::to_string(l.power_frames) + eol;
        for (int row = 0; row < MAP_ROWS; ++row) {
            // Every file column is written, the seam copies included, since a record in the file
            // holds 34 codes per row.
            for (int col = 0; col < FILE_COLUMNS; ++col) {
                if (col) out += ',';
                out += std::to_string(l.at(col, row));
            }
            out += eol;
        }
    }
    return out;
}

}  // namespace vorpel::levels
