#pragma once
// Where the player can get to from its start, on the cell grid, by the
// player's own rules: walls, gates and the closed halves of doors stop it;
// the rows wrap at the seam; an arrow cannot be entered against its arrow
// until it has been taken; a swing door lets the player through from its open
// side and, turned over behind it, back again.

#include <array>

#include "gameplay/maze_cells.h"
#include "level_file/level_record.h"

namespace vorpel {

enum class ReachRules {
    player,   // the game's rules
    two_way,  // doors and arrows let the player through both ways
    // Only walls stop: the widest the player and the enemies can ever get,
    // with gates open, doors turned either way and the enemies' passages.
    anyone,
};

struct Reach {
    // Playfield cells (columns 1..32) that can be stood on.
    std::array<std::array<bool, FILE_COLUMNS>, MAP_ROWS> cell{};
    // Rows in which the player can cross the seam leftwards (passing the copy
    // in column 0) or rightwards (passing column 33). Only those crossings
    // take what lies in the copy columns.
    std::array<bool, MAP_ROWS> crossed_left{};
    std::array<bool, MAP_ROWS> crossed_right{};

    // Whether the player can take what lies in a cell of any column 0..33.
    bool takes(int col, int row) const;
};

// The reach from one playfield cell. Adds to `reach`, so that the reaches
// from several cells can be joined.
void add_reach(const LevelRecord& level, int start_col, int start_row, ReachRules rules, Reach& reach);

Reach player_reach(const LevelRecord& level, int start_col, int start_row, ReachRules rules);

}  // namespace vorpel
