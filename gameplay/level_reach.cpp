#include "gameplay/level_reach.h"

#include <deque>
#include <utility>

namespace vorpel {

bool Reach::takes(int col, int row) const {
    if (col == LEFT_COPY_COLUMN) return crossed_left[static_cast<std::size_t>(row)];
    if (col == RIGHT_COPY_COLUMN) return crossed_right[static_cast<std::size_t>(row)];
    return cell[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

namespace {

class Walk {
public:
    Walk(const LevelRecord& level, ReachRules rules, Reach& reach)
        : level_(level), two_way_(rules != ReachRules::player), anyone_(rules == ReachRules::anyone), reach_(reach) {}

    // One move from a playfield cell; the cell it ends on, or false.
    bool move(int col, int row, int dx, int dy, int& to_col, int& to_row) {
        passed_left_ = passed_right_ = false;
        bool ok = dy != 0 ? move_vertically(col, row, dy, to_col, to_row) : move_sideways(col, row, dx, to_col, to_row);
        if (ok && passed_left_) reach_.crossed_left[static_cast<std::size_t>(row)] = true;
        if (ok && passed_right_) reach_.crossed_right[static_cast<std::size_t>(row)] = true;
        return ok;
    }

private:
    // Whether a cell stops the player entering it for the first time this
    // way. A door is entered only by a crossing, which move_sideways follows.
    bool stops(int c, int dx, int dy) const {
        // The enemies' way in and out of their home, gates and closed door
        // halves included, is anything but a wall.
        if (anyone_) return is_wall(c) || (!valid_level_code(c) && c != code::TAKEN_ITEM);
        if (is_door_at_rest(c)) return !two_way_;
        // Walls and gates stop the player, and here so does a code the game
        // refuses to load; a taken item left in a file is walked over as in play.
        if (stops_player(c) || (!valid_level_code(c) && c != code::TAKEN_ITEM)) return true;
        return !two_way_ && against_arrow(c, dx, dy);
    }

    bool move_vertically(int col, int row, int dy, int& to_col, int& to_row) {
        const int next = row + dy;
        if (next < 0 || next >= MAP_ROWS || stops(level_.at(col, next), 0, dy)) return false;
        to_col = col;
        to_row = next;
        return true;
    }

    // The next playfield column sideways. Across the seam the player first
    // meets the copy column, whose own code may stop it (`checked`).
    int beside(int col, int row, int dx, bool checked) {
        int next = col + dx;
        if (next == LEFT_COPY_COLUMN || next == RIGHT_COPY_COLUMN) {
            if (checked && stops(level_.at(next, row), dx, 0)) return -1;
            (next == LEFT_COPY_COLUMN ? passed_left_ : passed_right_) = true;
            next = wrap_column(next);
        }
        return next;
    }

    bool move_sideways(int col, int row, int dx, int& to_col, int& to_row) {
        to_row = row;
        const int next = beside(col, row, dx, false);
        const int c = level_.at(next, row);
        const int open_half = dx > 0 ? code::DOOR_OPEN_FROM_LEFT : code::DOOR_OPEN_FROM_RIGHT;
        const int closed_half = dx > 0 ? code::DOOR_CLOSED_RIGHT_HALF : code::DOOR_CLOSED_LEFT_HALF;
        if (!two_way_ && c == open_half) {
            // A crossing: the push carries the player over both halves while
            // the door turns, onto the cell beyond.
            const int partner = beside(next, row, dx, false);
            if (level_.at(partner, row) != closed_half) return false;
            const int landing = beside(partner, row, dx, true);
            if (landing < 0 || stops(level_.at(landing, row), dx, 0)) return false;
            to_col = landing;
            return true;
        }
        // The copy column is met before the cell it copies.
        const int checked_next = beside(col, row, dx, true);
        if (checked_next < 0 || stops(c, dx, 0)) return false;
        to_col = next;
        return true;
    }

    const LevelRecord& level_;
    bool two_way_;
    bool anyone_;
    Reach& reach_;
    bool passed_left_ = false;
    bool passed_right_ = false;
};

}  // namespace

void add_reach(const LevelRecord& level, int start_col, int start_row, ReachRules rules, Reach& reach) {
    Walk walk(level, rules, reach);
    std::deque<std::pair<int, int>> todo{{start_col, start_row}};
    reach.cell[static_cast<std::size_t>(start_row)][static_cast<std::size_t>(start_col)] = true;
    constexpr int STEPS[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    while (!todo.empty()) {
        const auto [col, row] = todo.front();
        todo.pop_front();
        for (const auto& s : STEPS) {
            int to_col = 0, to_row = 0;
            if (!walk.move(col, row, s[0], s[1], to_col, to_row)) continue;
            bool& seen = reach.cell[static_cast<std::size_t>(to_row)][static_cast<std::size_t>(to_col)];
            if (!seen) {
                seen = true;
                todo.emplace_back(to_col, to_row);
            }
        }
    }
}

Reach player_reach(const LevelRecord& level, int start_col, int start_row, ReachRules rules) {
    Reach reach;
    add_reach(level, start_col, start_row, rules, reach);
    return reach;
}

}  // namespace vorpel
