/*
 * Styles the plain walls of a compiled map: each marked playfield cell gets the tile of one style
 * matching which of its four neighbours are walls, and the copy columns are then refreshed from
 * the playfield edges.
 */
#include "tools/levels/wall_choice.h"

#include "assets/wall_tiles.h"

namespace vorpel::levels {

void choose_walls(LevelRecord& level, const CellMask& plain, int style) {
    auto wall = [&](int col, int row) {
        // Rows outside the map count as wall; columns wrap, so a wall at the seam joins the other
        // side.
        if (row < 0 || row >= MAP_ROWS) return true;
        return is_wall(level.at(wrap_column(col), row));
    };
    // Choosing a tile keeps a wall a wall, so the choices do not disturb
    // each other.
    for (int row = 0; row < MAP_ROWS; ++row)
        for (int col = FIRST_COLUMN; col <= LAST_COLUMN; ++col)
            if (plain[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)])
                level.at(col, row) = wall_tile_slot(style, wall_tile_for(wall(col, row - 1), wall(col, row + 1),
                                                                         wall(col - 1, row), wall(col + 1, row)));
    // Copied last, so the copies carry the chosen tiles.
    for (int row = 0; row < MAP_ROWS; ++row) {
        level.at(LEFT_COPY_COLUMN, row) = level.at(LAST_COLUMN, row);
        level.at(RIGHT_COPY_COLUMN, row) = level.at(FIRST_COLUMN, row);
    }
}

}  // namespace vorpel::levels
