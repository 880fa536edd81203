// The arrow rule the player and the level tools share, over every code and
// every step either of them takes, against the per-arrow tests it replaced.

#include <gtest/gtest.h>

#include "gameplay/maze_cells.h"

namespace vorpel {
namespace {

TEST(MazeCells, AnArrowRefusesOnlyAMoveAgainstIt) {
    const int steps[] = {-4, -1, 0, 1, 4};  // the player's steps, and the level tools' cell steps
    for (int c = -100; c <= 200; ++c)
        for (const int dx : steps)
            for (const int dy : steps) {
                const bool refused =
                    (c == 5 && dx < 0) || (c == 6 && dx > 0) || (c == 7 && dy < 0) || (c == 8 && dy > 0);
                EXPECT_EQ(against_arrow(c, dx, dy), refused) << "code " << c << " step (" << dx << ", " << dy << ")";
            }
}

}  // namespace
}  // namespace vorpel
