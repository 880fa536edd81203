#pragma once
// Picking the picture of every plain wall cell of a level from its
// neighbours, and writing the seam copies.

#include <array>

#include "level_file/level_record.h"

namespace vorpel::levels {

using CellMask = std::array<std::array<bool, FILE_COLUMNS>, MAP_ROWS>;

// For every playfield cell marked in `plain`, chooses the wall tile of
// `style` (0..2) that joins the neighbouring walls (any wall code, the extra
// pictures included) above, below, left and right; the rows wrap at the
// seam, and above row 0 and below row 29 the filler counts as wall. Then
// columns 0 and 33 become copies of columns 32 and 1.
void choose_walls(LevelRecord& level, const CellMask& plain, int style);

}  // namespace vorpel::levels
