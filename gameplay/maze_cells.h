#pragma once
// The maze's rules: what the player, the enemies and the level rules make of
// a cell code. The codes themselves and the grid are the level file's
// (level_file/cell_codes.h); a rule changed here changes for the game and the
// level tools alike.

#include <cstddef>

#include "level_file/cell_codes.h"

namespace vorpel {

// --- the view and the tables ----------------------------------------------
// The view reads five rows above the player and six below, so every cell
// anyone can stand on lies in these rows; the rest is wall filler.
constexpr int FIRST_OPEN_ROW = 5;
constexpr int LAST_OPEN_ROW = 24;

// The actor table's size: chasers and roamers together.
constexpr int MAX_ACTORS = 21;
// The intro screen centres a title inside the view (x = 50..275): a title
// of 28 glyphs is drawn from x = 50 to 273.
constexpr std::size_t MAX_TITLE = 28;

// Rounding down, also for negative values: the cell under a pixel.
constexpr int floor_div(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// --- what play makes of the codes -----------------------------------------
// What the level counts toward clearing it: items, arrows and the home's
// item. Power items are not counted.
constexpr bool counts_as_item(int c) { return (c >= code::ITEM && c <= code::ARROW_UP) || c == code::HOME_WITH_ITEM; }

// --- the player's rules ---------------------------------------------------
// A turn needs both leading corners on cells open for turning: everything
// but walls. Gates and the closed halves of doors count as open here; the
// step test then stops the player at them.
constexpr bool open_for_turning(int c) {
    return c == code::DOOR_CLOSED_RIGHT_HALF || c == code::DOOR_CLOSED_LEFT_HALF || c < code::FIRST_WALL;
}
// Stepping onto an open door half sets the door turning and carries the
// player through it.
constexpr bool starts_door_crossing(int c) { return c == code::DOOR_OPEN_FROM_LEFT || c == code::DOOR_OPEN_FROM_RIGHT; }
// A step onto any other code above the arrows is undone: gates, the
// enemies' passage, walls and the closed halves of doors.
constexpr bool stops_player(int c) { return c > code::ARROW_UP; }

// The way an arrow points, as the signs of a step; (0, 0) for other codes.
struct StepSigns {
    int dx, dy;
};
constexpr StepSigns arrow_direction(int c) {
    switch (c) {
        case code::ARROW_RIGHT: return {1, 0};
        case code::ARROW_LEFT: return {-1, 0};
        case code::ARROW_DOWN: return {0, 1};
        case code::ARROW_UP: return {0, -1};
        default: return {0, 0};
    }
}
// An arrow cannot be entered moving against it (dx, dy in any step size);
// along it or across it, it is taken.
constexpr bool against_arrow(int c, int dx, int dy) {
    const StepSigns a = arrow_direction(c);
    return dx * a.dx < 0 || dy * a.dy < 0;
}

// --- the enemies' rules ---------------------------------------------------
// Chasers and roamers enter codes below the closed gate: floor, items, the
// open gate and the passage, the open halves of doors and a turning door.
constexpr bool open_for_actors(int c) { return c < code::GATE_CLOSED; }

}  // namespace vorpel
