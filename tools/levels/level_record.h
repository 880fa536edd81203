#pragma once
// One level as the level file holds it, and a problem found in a level, as
// the level tools share them.

#include <array>
#include <string>

namespace vorpel::levels {

constexpr int MAP_ROWS = 30;
constexpr int FILE_COLUMNS = 34;  // the playfield 1..32 and the seam copies 0 and 33
constexpr int FIRST_COLUMN = 1;
constexpr int LAST_COLUMN = 32;
// The view follows the player from five rows above it to six below, so every
// cell anyone can stand on lies in these rows; the rest is wall filler.
constexpr int FIRST_OPEN_ROW = 5;
constexpr int LAST_OPEN_ROW = 24;
constexpr int MAX_ACTORS = 21;
constexpr std::size_t MAX_TITLE = 26;

// Cell codes the tools speak about by name.
namespace code {
constexpr int HOME_WITH_ITEM = -8;
constexpr int DOOR_OPEN_FROM_RIGHT = -6;  // right half of (99, -6)
constexpr int DOOR_OPEN_FROM_LEFT = -5;   // left half of (-5, 98)
constexpr int START_RIGHT = -4;
constexpr int START_DOWN = -3;
constexpr int START_UP = -2;
constexpr int START_LEFT = -1;
constexpr int FLOOR = 0;
constexpr int HOME = 2;
constexpr int POWER = 3;
constexpr int ITEM = 4;
constexpr int ARROW_RIGHT = 5;
constexpr int ARROW_LEFT = 6;
constexpr int ARROW_DOWN = 7;
constexpr int ARROW_UP = 8;
constexpr int ACTOR_PASSAGE = 9;
constexpr int GATE = 10;
constexpr int FIRST_WALL = 11;
constexpr int LAST_WALL = 64;
constexpr int DOOR_CLOSED_RIGHT_HALF = 98;  // right half of (-5, 98)
constexpr int DOOR_CLOSED_LEFT_HALF = 99;   // left half of (99, -6)
}  // namespace code

inline bool is_wall(int c) { return c >= code::FIRST_WALL && c <= code::LAST_WALL; }
inline bool is_start(int c) { return c >= code::START_RIGHT && c <= code::START_LEFT; }
inline bool is_home(int c) { return c == code::HOME || c == code::HOME_WITH_ITEM; }
// What the level counts toward clearing it: items, arrows and the home item.
inline bool is_counted_item(int c) { return (c >= code::ITEM && c <= code::ARROW_UP) || c == code::HOME_WITH_ITEM; }

struct LevelRecord {
    std::string title;
    std::string subtitle;
    int bonus_lives = 0;
    int chasers = 0;
    int roamers = 0;
    int power_frames = 0;
    // cells[row][column], columns 0..33 as in the file.
    std::array<std::array<int, FILE_COLUMNS>, MAP_ROWS> cells{};

    int at(int col, int row) const { return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]; }
    int& at(int col, int row) { return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]; }
};

// A problem of a level file. level, row and column are -1 when they do not
// apply: a problem of the whole file has no level, one of a level's titles
// or numbers no cell.
struct Problem {
    int level = -1;
    int row = -1;
    int column = -1;
    std::string text;
};

// "level 3 row 12 column 7: <text>"
std::string describe(const Problem& p);

}  // namespace vorpel::levels
