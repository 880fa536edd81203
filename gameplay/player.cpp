#include "gameplay/player.h"

#include "assets/builtin_tables.h"
#include "gameplay/actors.h"
#include "gameplay/maze_cells.h"

namespace vorpel {

Int16& cell_at(PlayState& s, int qx, int qy) { return s.maze[floor_div(qx, 16)][floor_div(qy, 16)]; }

bool probe_in_grid(int qx, int qy) {
    const int col = floor_div(qx, 16), row = floor_div(qy, 16);
    return col >= 0 && col <= FILE_COLUMNS && row >= 0 && row <= MAP_ROWS;  // the grid has a spare column and row
}

void move_player(PlayState& s) {
    if (s.push_frames != 0) {
        s.push_frames -= 1;
        s.want_dx = s.push_dx;
        s.want_dy = s.push_dy;
    }
    s.player_last_x = s.player_x;
    s.player_last_y = s.player_y;

    const bool on_cell = (s.player_x + 8) % 16 == 0 && (s.player_y + 8) % 16 == 0;
    const bool reverse =
        (s.want_dx == -s.player_dx && s.player_dx != 0) || (s.want_dy == -s.player_dy && s.player_dy != 0);
    // The wish stays either way: a blocked wish is taken at the first cell where it fits.
    if ((on_cell || reverse) && probe_turn(s) == 2) {
        s.player_dx = s.want_dx;
        s.player_dy = s.want_dy;
    }
    s.player_x += s.player_dx;
    s.player_y += s.player_dy;
    check_player_step(s);
    tick_door(s);
    player_cell_effects(s);
}

int probe_turn(PlayState& s) {
    const int a = s.want_dx / 4 + 1, b = s.want_dy / 4 + 1;
    int open = 0;
    for (int k = 0; k < 2; ++k) {
        const int qx = s.player_x + s.want_dx + edge_probes[a][b][2 * k];
        const int qy = s.player_y + s.want_dy + edge_probes[a][b][2 * k + 1];
        // A zero wish probes the player's own position, two cells up and two
        // left of the cell it stands on: in column 1 that point lies left of
        // the grid, where no corner is open.
        if (probe_in_grid(qx, qy) && open_for_turning(cell_at(s, qx, qy))) ++open;
    }
    return open;
}

void check_player_step(PlayState& s) {
    const int a = s.player_dx / 4 + 1, b = s.player_dy / 4 + 1;
    const int qx = s.player_x + edge_probes[a][b][0];
    const int qy = s.player_y + edge_probes[a][b][1];
    const int c = cell_at(s, qx, qy);
    if (starts_door_crossing(c)) {
        if (s.door_phase == 0) {
            // The push carries the player through the door's three cells.
            s.push_frames = 11;
            s.push_dx = s.player_dx;
            s.push_dy = 0;
            s.door_phase = 2 * s.player_dx;
            s.door_row = floor_div(qy, 16);
            s.door_col = s.player_dx > 0 ? floor_div(qx, 16) : floor_div(qx, 16) - 1;  // the door's left half
        }
    } else if (stops_player(c)) {
        s.player_x = s.player_last_x;
        s.player_y = s.player_last_y;
    }
}

namespace {
// Writes the door pair (left, right) at the door's row, with the copies at
// the seam of the wrapped maze. door_col names the left half: moving left
// across the seam it can be one column before the left copy column, moving
// right it can be the right copy column.
void write_door(PlayState& s, int left, int right) {
    auto& m = s.maze;
    const int r = s.door_row, c = s.door_col;
    if (s.door_phase < 0) {
        switch (c) {
            case LEFT_COPY_COLUMN - 1:
                m[LAST_COLUMN - 1][r] = left;
                m[LAST_COLUMN][r] = right;
                m[LEFT_COPY_COLUMN][r] = right;
                break;
            case LEFT_COPY_COLUMN:
                m[LAST_COLUMN][r] = left;
                m[LEFT_COPY_COLUMN][r] = left;
                m[FIRST_COLUMN][r] = right;
                m[RIGHT_COPY_COLUMN][r] = right;
                break;
            case FIRST_COLUMN:
                m[RIGHT_COPY_COLUMN][r] = left;
                m[FIRST_COLUMN][r] = left;
                m[FIRST_COLUMN + 1][r] = right;
                break;
            default:
                m[c][r] = left;
                m[c + 1][r] = right;
                break;
        }
    } else {
        m[c][r] = left;
        switch (c) {
            case LAST_COLUMN - 1:
                m[LAST_COLUMN][r] = right;
                m[LEFT_COPY_COLUMN][r] = right;
                break;
            case LAST_COLUMN:
                m[LEFT_COPY_COLUMN][r] = left;
                m[FIRST_COLUMN][r] = right;
                m[RIGHT_COPY_COLUMN][r] = right;
                break;
            case RIGHT_COPY_COLUMN:
                m[FIRST_COLUMN][r] = left;
                m[FIRST_COLUMN + 1][r] = right;
                break;
            default: m[c + 1][r] = right; break;
        }
    }
}
}  // namespace

void tick_door(PlayState& s) {
    const int phase = s.door_phase;
    if (phase == -6) {
        write_door(s, code::DOOR_TURNING_LEFT_HALF, code::DOOR_TURNING_RIGHT_HALF);
        s.door_phase = -5;
    } else if (phase == -3) {
        write_door(s, code::DOOR_OPEN_FROM_LEFT, code::DOOR_CLOSED_RIGHT_HALF);
        s.door_phase = -2;
    } else if (phase < 0) {
        s.door_phase += 1;
    } else if (phase == 6) {
        write_door(s, code::DOOR_TURNING_LEFT_HALF, code::DOOR_TURNING_RIGHT_HALF);
        s.door_phase = 5;
    } else if (phase == 3) {
        write_door(s, code::DOOR_CLOSED_LEFT_HALF, code::DOOR_OPEN_FROM_RIGHT);
        s.door_phase = 2;
    } else if (phase > 0) {
        s.door_phase -= 1;
    }
}

namespace {
// Taking an arrow pushes the player its way for the next 4 frames.
void take_arrow(PlayState& s, Int16& cell) {
    const StepSigns push = arrow_direction(cell);
    cell = code::FLOOR;
    add_capped(s.score, 8);
    s.items_left -= 1;
    s.push_frames = 4;
    s.push_dx = 4 * push.dx;
    s.push_dy = 4 * push.dy;
}
}  // namespace

void player_cell_effects(PlayState& s) {
    const int a = s.player_dx / 4 + 1, b = s.player_dy / 4 + 1;
    Int16& cell = cell_at(s, s.player_x + take_probe[a][b][0], s.player_y + take_probe[a][b][1]);
    auto back = [&] {
        s.player_x = s.player_last_x;
        s.player_y = s.player_last_y;
    };
    switch (cell) {
        case code::POWER:
            if (s.chaser_speed != 2) {  // refused while a power period runs
                cell = code::FLOOR;
                start_power_period(s);
            }
            break;
        case code::ITEM:
            cell = code::TAKEN_ITEM;
            add_capped(s.score, 8);
            s.items_left -= 1;
            break;
        case code::ARROW_RIGHT:
        case code::ARROW_LEFT:
        case code::ARROW_DOWN:
        case code::ARROW_UP:
            if (against_arrow(cell, s.player_dx, s.player_dy))
                back();
            else
                take_arrow(s, cell);
            break;
        default: break;
    }
}

void wrap_player(PlayState& s) {
    if (s.player_x < -16)
        s.player_x += 512;
    else if (s.player_x > 496)
        s.player_x -= 512;
}

}  // namespace vorpel
