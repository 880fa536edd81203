#include "gameplay/player.h"

#include "assets/builtin_tables.h"
#include "gameplay/actors.h"

namespace vorpel {

Int16& cell_at(PlayState& s, int qx, int qy) { return s.maze[floor_div(qx, 16)][floor_div(qy, 16)]; }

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
        const int code = cell_at(s, s.player_x + s.want_dx + edge_probes[a][b][2 * k],
                                 s.player_y + s.want_dy + edge_probes[a][b][2 * k + 1]);
        // Doors at rest and gates count as open for turning; the step test stops the player there.
        if (code == 98 || code == 99 || code < 11) ++open;
    }
    return open;
}

void check_player_step(PlayState& s) {
    const int a = s.player_dx / 4 + 1, b = s.player_dy / 4 + 1;
    const int qx = s.player_x + edge_probes[a][b][0];
    const int qy = s.player_y + edge_probes[a][b][1];
    const int code = cell_at(s, qx, qy);
    if (code == -5 || code == -6) {
        if (s.door_phase == 0) {
            // The push carries the player through the door's three cells.
            s.push_frames = 11;
            s.push_dx = s.player_dx;
            s.push_dy = 0;
            s.door_phase = 2 * s.player_dx;
            s.door_row = floor_div(qy, 16);
            s.door_col = s.player_dx > 0 ? floor_div(qx, 16) : floor_div(qx, 16) - 1;  // the door's left half
        }
    } else if (code > 8) {
        s.player_x = s.player_last_x;
        s.player_y = s.player_last_y;
    }
}

namespace {
// Writes the door pair (left, right) at the door's row, with the copies at
// the seam of the wrapped maze.
void write_door(PlayState& s, int left, int right) {
    auto& m = s.maze;
    const int r = s.door_row, c = s.door_col;
    if (s.door_phase < 0) {
        switch (c) {
            case -1:
                m[31][r] = left;
                m[32][r] = right;
                m[0][r] = right;
                break;
            case 0:
                m[32][r] = left;
                m[0][r] = left;
                m[1][r] = right;
                m[33][r] = right;
                break;
            case 1:
                m[33][r] = left;
                m[1][r] = left;
                m[2][r] = right;
                break;
            default:
                m[c][r] = left;
                m[c + 1][r] = right;
                break;
        }
    } else {
        m[c][r] = left;
        switch (c) {
            case 31:
                m[32][r] = right;
                m[0][r] = right;
                break;
            case 32:
                m[0][r] = left;
                m[1][r] = right;
                m[33][r] = right;
                break;
            case 33:
                m[1][r] = left;
                m[2][r] = right;
                break;
            default: m[c + 1][r] = right; break;
        }
    }
}
}  // namespace

void tick_door(PlayState& s) {
    const int phase = s.door_phase;
    if (phase == -6) {
        write_door(s, -109, -10);  // turning
        s.door_phase = -5;
    } else if (phase == -3) {
        write_door(s, -5, 98);  // at rest, passable from the left
        s.door_phase = -2;
    } else if (phase < 0) {
        s.door_phase += 1;
    } else if (phase == 6) {
        write_door(s, -109, -10);
        s.door_phase = 5;
    } else if (phase == 3) {
        write_door(s, 99, -6);  // at rest, passable from the right
        s.door_phase = 2;
    } else if (phase > 0) {
        s.door_phase -= 1;
    }
}

namespace {
void take_arrow(PlayState& s, Int16& cell, int push_dx, int push_dy) {
    cell = 0;
    add_capped(s.score, 8);
    s.items_left -= 1;
    s.push_frames = 4;
    s.push_dx = push_dx;
    s.push_dy = push_dy;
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
        case 3:
            if (s.chaser_speed != 2) {  // refused while a power period runs
                cell = 0;
                start_power_period(s);
            }
            break;
        case 4:
            cell = -7;
            add_capped(s.score, 8);
            s.items_left -= 1;
            break;
        // An arrow is entered only along it (or across it), never against it.
        case 5: s.player_dx != -4 ? take_arrow(s, cell, 4, 0) : back(); break;
        case 6: s.player_dx != 4 ? take_arrow(s, cell, -4, 0) : back(); break;
        case 7: s.player_dy != -4 ? take_arrow(s, cell, 0, 4) : back(); break;
        case 8: s.player_dy != 4 ? take_arrow(s, cell, 0, -4) : back(); break;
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
