#include "gameplay/actors.h"

#include "gameplay/maze_cells.h"
#include "gameplay/player.h"
#include "runtime/random.h"

namespace vorpel {

namespace {
// A draw of n: an integer 0 .. n - 1.
int draw_of(PlayState& s, int n) { return static_cast<int>(static_cast<float>(n) * random_unit(s.random)); }

bool open_at(const PlayState& s, int col, int row) { return open_for_actors(s.maze[col][row]); }

int actor_col(const PlayState& s, int i) { return (s.actor_x[i] + 80) / 16; }
int actor_row(const PlayState& s, int i) { return (s.actor_y[i] + 80) / 16; }

void set_direction(PlayState& s, int i, int dx, int dy) {
    s.actor_dx[i] = dx;
    s.actor_dy[i] = dy;
}

int wrap_shift(const PlayState& s, int x) {
    const int d = x - s.player_x + 56;
    return d > 256 ? -512 : d < -256 ? 512 : 0;
}
}  // namespace

bool near_view(const PlayState& s, int x, int wrap, int y) {
    const int dx = x + wrap - s.player_x, dy = y - s.player_y;
    return -144 < dx && dx < 32 && -144 < dy && dy < 35;
}

void actor_speed(const PlayState& s, float& speed) {
    speed = s.cur_actor > s.last_chaser ? 2.0f : static_cast<float>(s.chaser_speed);
}

void spawn_actors(PlayState& s) {
    for (int i = 0; i <= s.last_chaser + s.roamer_count; ++i) {
        s.actor_x[i] = s.enemy_home_x;
        s.actor_y[i] = s.enemy_home_y;
        s.cur_actor = i;
        pick_actor_direction(s);
    }
}

void pick_actor_direction(PlayState& s) {
    const int i = s.cur_actor, c = actor_col(s, i), r = actor_row(s, i);
    const int mask = (open_at(s, c - 1, r) ? 1 : 0) + (open_at(s, c + 1, r) ? 2 : 0) + (open_at(s, c, r - 1) ? 4 : 0) +
                     (open_at(s, c, r + 1) ? 8 : 0);
    enum { L, R, U, D };
    constexpr int DX[] = {-1, 1, 0, 0}, DY[] = {0, 0, -1, 1};
    // The open directions in the order the draw picks them.
    static constexpr int CHOICES[16][4] = {
        {},  {L},    {R},    {L, R},    {U},    {L, U},    {R, U},    {U, L, R},
        {D}, {L, D}, {R, D}, {D, L, R}, {U, D}, {L, U, D}, {R, U, D}, {L, U, D, R},
    };
    static constexpr int COUNT[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
    if (COUNT[mask] == 0) {
        set_direction(s, i, 0, 0);  // nowhere to go: the actor stands
        return;
    }
    const int pick = COUNT[mask] == 1 ? 0 : draw_of(s, COUNT[mask]);
    const int d = CHOICES[mask][pick];
    set_direction(s, i, DX[d], DY[d]);
}

void start_power_period(PlayState& s) {
    s.enemy_danger = -1;
    s.chaser_speed = 2;
    s.wander_range = 6;
    s.chaser_look = 2;
    s.power_frames = s.power_duration;
    for (int i = 0; i <= s.last_chaser; ++i) set_direction(s, i, -s.actor_dx[i], -s.actor_dy[i]);
}

namespace {
// What an actor does at a cell: the same rule along a row and along a column.
// `first` is the side toward smaller coordinates (up, or left), `second` the
// other; a > b means the actor lies beyond the player on that axis (for a
// chaser outside a power period).
enum class Turn { reverse, go_on, first, second };

Turn decide(PlayState& s, int mask, int p, int a, int b) {
    const bool chance = p == 0;
    switch (mask) {
        case 0: return Turn::reverse;  // a dead end
        case 1: return Turn::go_on;
        case 2: return Turn::first;
        case 4: return Turn::second;
        case 3:
            if (chance) return draw_of(s, 2) == 0 ? Turn::first : Turn::go_on;
            return a > b ? Turn::first : Turn::go_on;
        case 5:
            if (chance) return draw_of(s, 2) == 0 ? Turn::second : Turn::go_on;
            return a < b ? Turn::second : Turn::go_on;
        case 6:
            if (chance) return draw_of(s, 2) == 0 ? Turn::first : Turn::second;
            return a > b ? Turn::first : Turn::second;
        default: {  // 7: all three ways open
            if (chance) {
                const int d = draw_of(s, 3);
                return d == 0 ? Turn::first : d == 2 ? Turn::second : Turn::go_on;
            }
            return a > b ? Turn::first : a < b ? Turn::second : Turn::go_on;
        }
    }
}
}  // namespace

void steer_actor(PlayState& s) {
    const int i = s.cur_actor, c = actor_col(s, i), r = actor_row(s, i);

    // A roamer near the view puts a taken item back.
    if (i > s.last_chaser && s.maze[c][r] == code::TAKEN_ITEM &&
        near_view(s, s.actor_x[i], s.actor_wrap[i], s.actor_y[i])) {
        s.maze[c][r] = code::ITEM;
        s.items_left += 1;
    }

    // By chance (p = 0) or by purpose; the purpose follows the player near
    // it, or flees it everywhere in a power period.
    int p = 0;
    if (s.enemy_dist2 < 4096.0f || s.chaser_look > 0) p = draw_of(s, s.wander_range);
    const int sign = s.enemy_danger;
    const int pr = floor_div(s.player_y, 16) + 2, pc = floor_div(s.player_x, 16) + 2;

    if (s.actor_dy[i] == 0) {
        // Along a row (or standing): ahead, up, down.
        const int mask = (open_at(s, c + s.actor_dx[i], r) ? 1 : 0) + (open_at(s, c, r - 1) ? 2 : 0) +
                         (open_at(s, c, r + 1) ? 4 : 0);
        switch (decide(s, mask, p, sign * r, sign * pr)) {
            case Turn::reverse: s.actor_dx[i] = -s.actor_dx[i]; break;
            case Turn::go_on: break;
            case Turn::first: set_direction(s, i, 0, -1); break;
            case Turn::second: set_direction(s, i, 0, 1); break;
        }
    } else {
        // Along a column: ahead, left, right. The wrap shift is in pixels
        // and is not turned around by the sign.
        const int mask = (open_at(s, c, r + s.actor_dy[i]) ? 1 : 0) + (open_at(s, c - 1, r) ? 2 : 0) +
                         (open_at(s, c + 1, r) ? 4 : 0);
        switch (decide(s, mask, p, sign * c + s.actor_wrap[i], sign * pc)) {
            case Turn::reverse: s.actor_dy[i] = -s.actor_dy[i]; break;
            case Turn::go_on: break;
            case Turn::first: set_direction(s, i, -1, 0); break;
            case Turn::second: set_direction(s, i, 1, 0); break;
        }
    }
}

void update_actors(PlayState& s) {
    for (int i = 0; i <= s.last_chaser + s.roamer_count; ++i) {
        s.cur_actor = i;
        if (s.actor_x[i] < -72)
            s.actor_x[i] += 512;
        else if (s.actor_x[i] > 440)
            s.actor_x[i] -= 512;
        s.actor_wrap[i] = wrap_shift(s, s.actor_x[i]);
        s.eaten_wrap[i] = wrap_shift(s, s.eaten_x[i]);

        const float dx = static_cast<float>(s.player_x - 56 - s.actor_x[i] - s.actor_wrap[i]);
        const float dy = static_cast<float>(s.player_y - 56 - s.actor_y[i]);
        s.enemy_dist2 = dx * dx + dy * dy;

        // A touch (closer than 14 pixels): a roamer only counts in a power
        // period, and nobody touches while a door turns.
        const bool touch = s.enemy_dist2 < 196.0f && (i <= s.last_chaser || s.chaser_speed != 4) && s.door_phase == 0;
        // A dangerous actor (danger 1) kills; in a power period (danger -1)
        // the player lives on and eats it.
        if (touch) s.player_life = s.enemy_danger != 1;

        if (touch && s.enemy_danger < 0) {  // eaten
            s.eaten_timer[i] = 13;
            s.eaten_x[i] = s.actor_x[i];
            s.eaten_y[i] = s.actor_y[i];
            s.actor_x[i] = s.enemy_home_x;
            s.actor_y[i] = s.enemy_home_y;
            pick_actor_direction(s);
            add_capped(s.score, 60);
        } else {
            if (s.actor_x[i] % 16 == 0 && s.actor_y[i] % 16 == 0 && !s.first_frame) steer_actor(s);
        }
        // An eaten actor moves on at once from home.
        float speed = 0.0f;
        actor_speed(s, speed);
        s.actor_x[i] = Int16::from_real(static_cast<float>(s.actor_x[i].value()) +
                                        static_cast<float>(s.actor_dx[i].value()) * speed);
        s.actor_y[i] = Int16::from_real(static_cast<float>(s.actor_y[i].value()) +
                                        static_cast<float>(s.actor_dy[i].value()) * speed);
    }
}

void tick_power(PlayState& s) {
    const int frames = s.power_frames;
    if (frames == 1) {
        s.chaser_speed = 4;
        s.enemy_danger = 1;
        s.wander_range = 3;
        s.chaser_look = 0;
        s.power_frames = 0;
        // Back onto the 4-pixel grid the chasers left at half speed, then turn round.
        for (int i = 0; i <= s.last_chaser; ++i) {
            auto mod4 = [](int v) { return ((v % 4) + 4) % 4; };
            s.actor_x[i] -= s.actor_dx[i] * mod4(s.actor_x[i]);
            s.actor_y[i] -= s.actor_dy[i] * mod4(s.actor_y[i]);
            set_direction(s, i, -s.actor_dx[i], -s.actor_dy[i]);
        }
    } else if (frames == 50) {
        s.chaser_look = 1;  // the warning look of the period's last 49 frames
        s.power_frames -= 1;
    } else if (frames > 0) {
        s.power_frames -= 1;
    }
}

}  // namespace vorpel
