#pragma once
// The modders' legend: the characters of a level source's map (levels/ and
// levels/README.md), one per cell, and the cell codes they stand for.

#include <array>
#include <string>
#include <vector>

#include "level_file/cell_codes.h"

namespace vorpel {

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
// A plain wall's code until its picture is chosen: any wall code would do.
constexpr int PLAIN_WALL_MARK = code::FIRST_WALL;

// The codes of the playfield's columns 1..32 in one row.
using MapRowCodes = std::array<int, WRAP_COLUMNS>;

// The codes of one map row of 32 characters: a plain wall is
// PLAIN_WALL_MARK, and a run of door characters pairs from its left end,
// around the seam if it crosses it. Every fault is added to `faults`
// ("column 7: '?' is not in the legend"); false when there is one.
bool map_row_codes(const std::string& row, MapRowCodes& codes, std::vector<std::string>& faults);

}  // namespace vorpel
