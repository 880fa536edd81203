#pragma once
// The readable source of one level: a few "name: value" lines and a map of
// 30 rows of 32 characters, one character per cell (the legend below and in
// levels/README.md).

#include <string>
#include <vector>

#include "tools/levels/level_record.h"

namespace vorpel::levels {

// One map character and the cell code it stands for. The plain wall '#'
// and the two door characters are not in the table: a wall's code is chosen
// from its neighbours, and a door takes two cells.
struct LegendEntry {
    char symbol;
    int code;
    const char* meaning;
};
const std::vector<LegendEntry>& legend();

constexpr char PLAIN_WALL = '#';
constexpr char DOOR_RIGHTWARDS = ')';  // "))": the pair (-5, 98), crossed moving right
constexpr char DOOR_LEFTWARDS = '(';   // "((": the pair (99, -6), crossed moving left

// Compiles a level source into a level record, the walls styled and the
// seam copies written. On failure returns false and adds messages of the
// form "<name> line N: ..." to `errors`.
bool compile_level_source(const std::string& text, const std::string& name, LevelRecord& level,
                          std::vector<std::string>& errors);

}  // namespace vorpel::levels
