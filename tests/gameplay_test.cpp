// The rules of play on small hand-made mazes: the player's probes and
// steps, doors at the seam, items and arrows, the actors' choices and the
// power period.

#include <gtest/gtest.h>

#include "gameplay/actors.h"
#include "gameplay/level.h"
#include "gameplay/player.h"
#include "runtime/random.h"

namespace vorpel {
namespace {

// A maze of walls with the cells given opened (code 0 unless said).
struct Maze {
    // Each test builds its own state, so nothing a gameplay call writes carries over into another
    // case.
    PlayState s;
    Maze() {
        // Sets every cell of the first 35 columns and 31 rows to code 11, which
        // ProbeTurnCountsOpenCorners treats as a wall, so only cells a test opens afterwards can
        // be entered.
        for (int c = 0; c < 35; ++c)
            for (int r = 0; r < 31; ++r) s.maze[c][r] = 11;
        // Speed 4 and danger 1 are the values the power-period test expects back once a period
        // ends, so a fresh Maze starts outside any power period.
        s.chaser_speed = 4;
        s.enemy_danger = 1;
        s.wander_range = 3;
    }
    // Returns the maze itself so that opening calls can be chained, as in
    // m.row(...).column(...).player(...).
    Maze& open(int col, int row, int code = 0) {
        s.maze[col][row] = code;
        return *this;
    }
    // Both ends are included: row(10, 8, 11) opens the four cells in columns 8 to 11.
    Maze& row(int r, int from, int to, int code = 0) {
        for (int c = from; c <= to; ++c) s.maze[c][r] = code;
        return *this;
    }
    Maze& column(int c, int from, int to, int code = 0) {
        for (int r = from; r <= to; ++r) s.maze[c][r] = code;
        return *this;
    }
    // The player standing on a cell, heading (dx, dy) in steps of 4.
    Maze& player(int col, int row, int dx, int dy) {
        // Column 9 gives x = 120 and row 10 gives y = 136; the tests write their expected
        // positions with the same formula, so results compare cell for cell.
        s.player_x = 16 * col - 24;
        s.player_y = 16 * row - 24;
        s.player_dx = dx;
        s.player_dy = dy;
        // The wish starts equal to the heading, so no turn is pending until a test sets another
        // wish.
        s.want_dx = dx;
        s.want_dy = dy;
        return *this;
    }
    Maze& actor(int i, int col, int row, int dx, int dy) {
        // Actors use a different offset from the player: column 10 gives actor_x = 80, not 136.
        s.actor_x[i] = 16 * col - 80;
        s.actor_y[i] = 16 * row - 80;
        s.actor_dx[i] = dx;
        s.actor_dy[i] = dy;
        // Marks actor i as the current one; the steering tests place one actor and then call the
        // single-actor functions without naming it.
        s.cur_actor = i;
        return *this;
    }
};

TEST(Player, TurnsAtTheFirstOpeningWhileTheWishIsHeld) {
    // A corridor along row 10 with an opening up at column 12.
    Maze m;
    // At 4 pixels a frame, a 16-pixel cell takes 4 frames. From column 9 the player needs 12
    // frames to reach column 12, and turns up on the 13th, ending 4 pixels above row 10.
    m.row(10, 8, 16).column(12, 6, 9).player(9, 10, 4, 0);
    m.s.want_dx = 0;
    m.s.want_dy = -4;
    int frames = 0;
    // The bound of 20 frames ends the loop if the turn is never taken.
    while (m.s.player_dy == 0 && frames < 20) {
        move_player(m.s);
        ++frames;
    }
    EXPECT_EQ(frames, 13) << "three cells of 4 steps, then the turn";
    EXPECT_EQ(m.s.player_x, 16 * 12 - 24);
    EXPECT_EQ(m.s.player_y, 16 * 10 - 24 - 4);
}

TEST(Player, StopsOnItsCellAtAWallAndKeepsItsDirection) {
    Maze m;
    // With the corridor ending at column 11, the player halts there at x = 152 after 20 frames,
    // yet keeps dx = 4.
    m.row(10, 8, 11).player(9, 10, 4, 0);
    for (int i = 0; i < 20; ++i) move_player(m.s);
    EXPECT_EQ(m.s.player_x, 16 * 11 - 24);
    EXPECT_EQ(m.s.player_dx, 4);
    // The reverse wish is taken at once, anywhere.
    m.s.want_dx = -4;
    move_player(m.s);
    EXPECT_EQ(m.s.player_x, 16 * 11 - 24 - 4);
}

TEST(Player, ProbeTurnCountsOpenCorners) {
    struct Case {
        const char* what;
        int code_up;
        int open;
    };
    const Case cases[] = {{"floor", 0, 2},         {"gate", 10, 2}, {"door half 98", 98, 2},
                          {"door half 99", 99, 2}, {"wall", 11, 0}, {"wall 64", 64, 0}};
    for (const Case& c : cases) {
        Maze m;
        // The probed cell is the one straight above the player at (10, 9). Only its code changes
        // from case to case, so the count reflects that code alone.
        m.row(10, 8, 12).open(10, 9, c.code_up).player(10, 10, 4, 0);
        m.s.want_dx = 0;
        m.s.want_dy = -4;
        EXPECT_EQ(probe_turn(m.s), c.open) << c.what;
    }
}

TEST(Player, AZeroWishProbesThePlayersOwnPositionLikeAnyOtherWish) {
    // The probes of "no movement" are both at offset 0, 0: the cell two up
    // and two left of the cell the player stands on. Where it is open the
    // player takes the wish (0, 0) and stands still; where it is not, or lies
    // outside the grid (column 1), the player runs on.
    const struct {
        const char* what;
        int col;      // the player's cell in row 10, heading right
        int probed;   // the code of the cell two up and two left of it
        bool stands;  // the player takes the zero wish
    } cases[] = {
        {"the probed cell open", 12, 0, true},
        {"the probed cell a gate, open for turning", 12, 10, true},
        {"the probed cell a wall", 12, 11, false},
        {"in column 2, the probe in column 0", 2, 0, true},
        {"in column 1, the probe outside the grid", 1, 0, false},
    };
    for (const auto& c : cases) {
        Maze m;
        // Row 8 is opened across the whole grid so that only the single cell set next can differ
        // from open.
        m.row(10, 0, 33).row(8, 0, 33).player(c.col, 10, 4, 0);
        // For column 1 the probe falls in column -1. The clamp writes column 0 instead, so the
        // case checks that an open column 0 does not count for it.
        m.open(c.col - 2 < 0 ? 0 : c.col - 2, 8, c.probed);
        m.s.want_dx = 0;
        m.s.want_dy = 0;
        EXPECT_EQ(probe_turn(m.s), c.stands ? 2 : 0) << c.what;
        // Three frames: a player who did not stand moves 12 pixels (3 × 4) right.
        for (int i = 0; i < 3; ++i) move_player(m.s);
        EXPECT_EQ(m.s.player_dx, c.stands ? 0 : 4) << c.what;
        EXPECT_EQ(m.s.player_x, 16 * c.col - 24 + (c.stands ? 0 : 12)) << c.what;
        EXPECT_EQ(m.s.player_y, 16 * 10 - 24) << c.what;
        // A standing player takes the next wish that fits.
        if (c.stands) {
            // Once standing, the player takes the left wish on the very next frame and moves 4
            // pixels.
            m.s.want_dx = -4;
            move_player(m.s);
            EXPECT_EQ(m.s.player_x, 16 * c.col - 24 - 4) << c.what;
        }
    }
}

TEST(Player, ADoorHalfEnteredMovingDownPushesTheZeroWish) {
    // A shaft down column 10 through a door half in row 12: the crossing
    // starts no turn but pushes (0, 0) for 11 frames, which the player takes
    // on the door's cell when the cell two up and two left of it is open.
    for (const bool open : {true, false}) {
        Maze m;
        // The cell opened or walled at (8, 10) is the one two up and two left of the door half at
        // (10, 12). Eight frames at 4 pixels carry the player 32 pixels from row 11, so it passes
        // row 12 unless it stops there.
        m.column(10, 8, 16).open(10, 12, -5).open(8, 10, open ? 0 : 11).player(10, 11, 0, 4);
        for (int i = 0; i < 8; ++i) move_player(m.s);
        EXPECT_EQ(m.s.door_phase, 0) << open;
        EXPECT_EQ(m.s.player_dy, open ? 0 : 4) << open;
        EXPECT_EQ(m.s.player_y, open ? 16 * 12 - 24 : 16 * 11 - 24 + 32) << open;
        EXPECT_EQ(m.s.maze[10][12], -5) << open << ": the door does not turn";
    }
}

TEST(Player, GateAndClosedDoorHalfStopThePlayerFacingThem) {
    // Each code sits above the player with an open cell beyond it at row 8. After 5 frames the
    // player must still be on its own cell, still wishing up.
    for (int code : {9, 10, 98}) {
        Maze m;
        m.row(10, 8, 12).open(10, 9, code).open(10, 8).player(10, 10, 4, 0);
        m.s.want_dx = 0;
        m.s.want_dy = -4;
        for (int i = 0; i < 5; ++i) move_player(m.s);
        EXPECT_EQ(m.s.player_x, 16 * 10 - 24) << code;
        EXPECT_EQ(m.s.player_y, 16 * 10 - 24) << code;
        EXPECT_EQ(m.s.player_dy, -4) << code;
    }
}

TEST(Player, ItemsAndArrows) {
    struct Case {
        const char* what;
        int code;
        int dx, dy;
        int score, items_taken, cell_after, push_frames;
    };
    const Case cases[] = {
        {"item", 4, 4, 0, 8, 1, -7, 0},
        {"right arrow along it", 5, 4, 0, 8, 1, 0, 4},
        {"down arrow across it", 7, 4, 0, 8, 1, 0, 4},
        {"left arrow against it", 6, 4, 0, 0, 0, 6, 0},
        {"power item", 3, 4, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Maze m;
        // Four frames move the player exactly one cell, from column 10 onto the tested cell in
        // column 11.
        m.row(10, 8, 14).open(11, 10, c.code).player(10, 10, c.dx, c.dy);
        // A taken item shows as items_left falling from 5 to 4.
        m.s.items_left = 5;
        m.s.power_duration = 100;
        for (int i = 0; i < 4; ++i) move_player(m.s);
        EXPECT_EQ(m.s.score, c.score) << c.what;
        EXPECT_EQ(m.s.items_left, 5 - c.items_taken) << c.what;
        EXPECT_EQ(m.s.maze[11][10], c.cell_after) << c.what;
        // Only whether a push is running is compared, not its exact length.
        EXPECT_EQ(m.s.push_frames > 0, c.push_frames > 0) << c.what;
    }
}

TEST(Player, ArrowAgainstItHoversFourPixelsPast) {
    Maze m;
    // After 10 frames the player is held 4 pixels past the centre of column 10, and the arrow
    // stays in place as code 6.
    m.row(10, 8, 14).open(11, 10, 6).player(10, 10, 4, 0);  // a left arrow ahead, moving right
    for (int i = 0; i < 10; ++i) move_player(m.s);
    EXPECT_EQ(m.s.player_x, 16 * 10 - 24 + 4);
    EXPECT_EQ(m.s.maze[11][10], 6);
}

TEST(Player, PowerItemRefusedDuringAPowerPeriod) {
    Maze m;
    m.row(10, 8, 14).open(11, 10, 3).player(10, 10, 4, 0);
    // start_power_period sets chaser_speed to 2, so 2 here stands for a running power period, and
    // the power item stays on its cell.
    m.s.chaser_speed = 2;
    for (int i = 0; i < 4; ++i) move_player(m.s);
    EXPECT_EQ(m.s.maze[11][10], 3);
}

TEST(Player, ScoreStopsAt32767) {
    Maze m;
    m.row(10, 8, 14).open(11, 10, 4).player(10, 10, 4, 0);
    // One item would bring 32765 + 8 = 32773; the score is capped at 32767.
    m.s.score = 32765;
    m.s.items_left = 1;
    for (int i = 0; i < 4; ++i) move_player(m.s);
    EXPECT_EQ(m.s.score, 32767);
}

TEST(Player, WrapKeepsXWithinTheSeam) {
    struct Case {
        int before, after;
    };
    // Worked cases: -20 + 512 = 492 and 500 - 512 = -12, while -16 and 496 are left as they are.
    // These are the two ends of the range x is kept in.
    for (Case c : {Case{-20, 492}, Case{500, -12}, Case{-16, -16}, Case{496, 496}, Case{100, 100}}) {
        PlayState s;
        s.player_x = c.before;
        wrap_player(s);
        EXPECT_EQ(s.player_x, c.after) << c.before;
    }
}

TEST(Doors, CrossingFromTheLeftTurnsTheDoorOver) {
    Maze m;
    // The door is the pair -5 at column 10 and 98 at column 11. The player starts two cells to the
    // left and runs right through it.
    m.row(10, 4, 16).open(10, 10, -5).open(11, 10, 98).player(8, 10, 4, 0);
    std::vector<std::pair<int, int>> pairs;
    for (int frame = 0; frame < 20; ++frame) {
        move_player(m.s);
        pairs.emplace_back(m.s.maze[10][10], m.s.maze[11][10]);
    }
    EXPECT_EQ(m.s.maze[10][10], 99);
    EXPECT_EQ(m.s.maze[11][10], -6);
    EXPECT_EQ(m.s.door_phase, 0);
    EXPECT_GT(m.s.player_x, 16 * 11 - 24) << "the player went through";
    // The turning pair (-109, -10) must appear on some frame between the start and the final (99,
    // -6).
    const bool turning_seen = std::find(pairs.begin(), pairs.end(), std::make_pair(-109, -10)) != pairs.end();
    EXPECT_TRUE(turning_seen);
}

TEST(Doors, TickDoorWritesTheSeamCopies) {
    struct Case {
        int phase, col;
        int left_value, right_value;
        std::vector<std::pair<int, int>> left_cols, right_cols;  // (column, expected code)
    };
    // Turning pair (-109, -10) written at phase -6 or 6.
    const std::vector<Case> cases = {
        {-6, -1, -109, -10, {{31, -109}}, {{32, -10}, {0, -10}}},
        {-6, 0, -109, -10, {{32, -109}, {0, -109}}, {{1, -10}, {33, -10}}},
        {-6, 1, -109, -10, {{33, -109}, {1, -109}}, {{2, -10}}},
        {-6, 7, -109, -10, {{7, -109}}, {{8, -10}}},
        {6, 31, -109, -10, {{31, -109}}, {{32, -10}, {0, -10}}},
        {6, 32, -109, -10, {{32, -109}, {0, -109}}, {{1, -10}, {33, -10}}},
        {6, 33, -109, -10, {{33, -109}, {1, -109}}, {{2, -10}}},
    };
    for (const Case& c : cases) {
        Maze m;
        m.s.door_phase = c.phase;
        m.s.door_col = c.col;
        m.s.door_row = 10;
        tick_door(m.s);
        for (auto [col, code] : c.left_cols)
            EXPECT_EQ(m.s.maze[col][10], code) << "phase " << c.phase << " col " << c.col;
        for (auto [col, code] : c.right_cols)
            EXPECT_EQ(m.s.maze[col][10], code) << "phase " << c.phase << " col " << c.col;
        // One tick moves the phase one step toward zero: -6 becomes -5, and 6 becomes 5.
        EXPECT_EQ(m.s.door_phase, c.phase < 0 ? -5 : 5);
    }
}

TEST(Actors, PickDirectionChoosesAmongTheOpenOnes) {
    struct Case {
        const char* what;
        bool left, right, up, down;
        float draw;
        int dx, dy;
    };
    // The draw picks one of the open directions by its place in a fixed order. With left and right
    // open, 0.2 takes left and 0.7 takes right; with none open the actor stays at (0, 0).
    const Case cases[] = {
        {"nowhere", false, false, false, false, 0.5f, 0, 0},
        {"only down", false, false, false, true, 0.9f, 0, 1},
        {"left or right, first", true, true, false, false, 0.2f, -1, 0},
        {"left or right, second", true, true, false, false, 0.7f, 1, 0},
        {"up, left, right: third", true, true, true, false, 0.9f, 1, 0},
        {"down, left, right: first", true, true, false, true, 0.1f, 0, 1},
        {"all four: last", true, true, true, true, 0.99f, 1, 0},
        {"all four: second", true, true, true, true, 0.3f, 0, -1},
    };
    for (const Case& c : cases) {
        Maze m;
        m.open(10, 10);
        if (c.left) m.open(9, 10);
        if (c.right) m.open(11, 10);
        if (c.up) m.open(10, 9);
        if (c.down) m.open(10, 11, 9);  // the open gate counts as open
        m.actor(0, 10, 10, 0, 0);
        // Feeds the listed draws to m.s.random, so each choice is fixed by the case.
        ScriptedRandom r(m.s.random, {c.draw});
        pick_actor_direction(m.s);
        EXPECT_EQ(m.s.actor_dx[0], c.dx) << c.what;
        EXPECT_EQ(m.s.actor_dy[0], c.dy) << c.what;
    }
}

TEST(Actors, SteerByChanceAndByPurpose) {
    // An actor moving right along row 10 at a crossing (up, ahead and down open).
    struct Case {
        const char* what;
        int player_row;
        float dist2;
        std::vector<float> draws;
        int danger;
        int dx, dy;
    };
    // A dist2 of 10000 makes the actor steer by chance and 100 by purpose. The case listing two
    // draws uses both, and a danger of -1 turns pursuit into flight, away from the player.
    const Case cases[] = {
        {"far: by chance, draw up", 4, 10000, {0.1f}, 1, 0, -1},
        {"far: by chance, draw on", 4, 10000, {0.5f}, 1, 1, 0},
        {"far: by chance, draw down", 4, 10000, {0.9f}, 1, 0, 1},
        {"near: purpose toward a player above", 7, 100, {0.9f}, 1, 0, -1},
        {"near: purpose toward a player below", 13, 100, {0.9f}, 1, 0, 1},
        {"near: purpose, same row goes on", 10, 100, {0.9f}, 1, 1, 0},
        {"near but p = 0: by chance", 7, 100, {0.1f, 0.9f}, 1, 0, 1},
        {"power period: flees a player above", 7, 100, {0.9f}, -1, 0, 1},
    };
    for (const Case& c : cases) {
        Maze m;
        m.row(10, 8, 12).column(10, 8, 12).actor(0, 10, 10, 1, 0);
        m.s.player_x = 16 * 10 - 24;
        m.s.player_y = 16 * c.player_row - 24;
        m.s.enemy_dist2 = c.dist2;
        m.s.enemy_danger = c.danger;
        // The power-period cases set the wider range and look that such a period uses.
        if (c.danger < 0) {
            m.s.wander_range = 6;
            m.s.chaser_look = 2;
        }
        ScriptedRandom r(m.s.random, c.draws);
        steer_actor(m.s);
        EXPECT_EQ(m.s.actor_dx[0], c.dx) << c.what;
        EXPECT_EQ(m.s.actor_dy[0], c.dy) << c.what;
        // Every case must use exactly the draws it lists, no fewer and no more.
        EXPECT_EQ(r.used(), c.draws.size()) << c.what;
    }
}

TEST(Actors, DeadEndReversesAndStandingActorLooksOnlyUpAndDown) {
    Maze m;
    // Only columns 8 to 10 are open, so the actor moving right faces a wall and must reverse to dx
    // = -1.
    m.row(10, 8, 10).actor(0, 10, 10, 1, 0);
    m.s.enemy_dist2 = 10000;
    steer_actor(m.s);
    EXPECT_EQ(m.s.actor_dx[0], -1);

    // A standing actor with an opening only to its right never finds it.
    Maze n;
    n.row(10, 10, 12).actor(0, 10, 10, 0, 0);
    n.s.enemy_dist2 = 10000;
    steer_actor(n.s);
    EXPECT_EQ(n.s.actor_dx[0], 0);
    EXPECT_EQ(n.s.actor_dy[0], 0);
}

TEST(Actors, RoamerPutsATakenItemBackNearTheView) {
    Maze m;
    // With last_chaser 0 and one roamer, actor 1 is the roamer. It stands on code -7, the mark
    // ItemsAndArrows leaves after an item is taken, and must restore item code 4, raising
    // items_left from 0 to 1.
    m.row(10, 8, 12).open(10, 10, -7).actor(1, 10, 10, 1, 0);
    m.s.last_chaser = 0;
    m.s.roamer_count = 1;
    m.s.player_x = 16 * 9 - 24;
    m.s.player_y = 16 * 10 - 24;
    m.s.enemy_dist2 = 10000;
    ScriptedRandom r(m.s.random, {});
    steer_actor(m.s);
    EXPECT_EQ(m.s.maze[10][10], 4);
    EXPECT_EQ(m.s.items_left, 1);
}

TEST(Actors, TouchKillsOrEats) {
    struct Case {
        const char* what;
        bool roamer;
        bool power;
        int door_phase;
        bool life_after;
        int score;
    };
    const Case cases[] = {
        {"chaser kills", false, false, 0, false, 0},
        {"roamer is harmless", true, false, 0, true, 0},
        {"chaser eaten in a power period", false, true, 0, true, 60},
        {"roamer eaten in a power period", true, true, 0, true, 60},
        {"no touch while a door turns", false, false, 3, true, 0},
    };
    for (const Case& c : cases) {
        Maze m;
        m.row(10, 5, 15).player(10, 10, 4, 0);
        // Setting last_chaser to -1 with one roamer makes actor 0 the roamer. Otherwise actor 0 is
        // the chaser.
        m.s.last_chaser = c.roamer ? -1 : 0;
        m.s.roamer_count = c.roamer ? 1 : 0;
        m.s.player_life = true;
        m.s.door_phase = c.door_phase;
        // enemy_home is set because an eaten actor needs somewhere to be sent.
        m.s.enemy_home_x = 16 * 6 - 80;
        m.s.enemy_home_y = 16 * 10 - 80;
        m.actor(0, 10, 10, 0, 0);  // on the player
        if (c.power) {
            m.s.enemy_danger = -1;
            m.s.chaser_speed = 2;
        }
        ScriptedRandom r(m.s.random, {0.5f});
        update_actors(m.s);
        EXPECT_EQ(m.s.player_life, c.life_after) << c.what;
        EXPECT_EQ(m.s.score, c.score) << c.what;
        // An eaten actor scores 60 and starts its eaten_timer at 13. With no score, the timer
        // stays 0.
        EXPECT_EQ(m.s.eaten_timer[0], c.score ? 13 : 0) << c.what;
    }
}

TEST(Actors, PowerPeriodCountsDownWarnsAndEndsOnTheGrid) {
    Maze m;
    m.s.last_chaser = 0;
    m.s.power_duration = 60;
    m.actor(0, 10, 10, 1, 0);
    start_power_period(m.s);
    EXPECT_EQ(m.s.actor_dx[0], -1) << "chasers turn round";
    EXPECT_EQ(m.s.chaser_speed, 2);
    // Adding 6 puts the actor 2 pixels off the 4-pixel grid; the end of the period must bring it
    // back onto it.
    m.s.actor_x[0] = m.s.actor_x[0] + 6;  // half-speed steps left it off the 4-pixel grid
    int frames = 0, warned_at = -1;
    // The bound of 100 frames ends the loop if power_frames never reaches zero.
    while (m.s.power_frames != 0 && frames < 100) {
        tick_power(m.s);
        ++frames;
        // Records the first frame on which chaser_look becomes 1. Frame 11 of 60 leaves 49 warning
        // frames.
        if (m.s.chaser_look == 1 && warned_at < 0) warned_at = frames;
    }
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(warned_at, 11) << "the warning look for the last 49 frames";
    EXPECT_EQ(m.s.chaser_speed, 4);
    EXPECT_EQ(m.s.enemy_danger, 1);
    // Adding 4 before the second modulo keeps the check right for negative positions, where %
    // alone would give a negative remainder.
    EXPECT_EQ(((m.s.actor_x[0] % 4) + 4) % 4, 0);
    EXPECT_EQ(m.s.actor_dx[0], 1) << "and turn round again";
}

TEST(Gate, FlipsEvery76FramesWithItsSeamCopy) {
    Maze m;
    // Column 0 is set as the seam copy of the gate at column 32, and it must match the gate on
    // every frame.
    m.open(32, 10, 10).open(0, 10, 10);
    m.s.gate_col = 32;
    m.s.gate_row = 10;
    int flips = 0, first = -1;
    // Over 152 frames, a flip every 76 frames gives exactly two flips, the first on frame 76.
    for (int frame = 1; frame <= 152; ++frame) {
        const int before = m.s.maze[32][10];
        tick_gate(m.s);
        if (m.s.maze[32][10] != before) {
            ++flips;
            if (first < 0) first = frame;
        }
        EXPECT_EQ(m.s.maze[0][10], m.s.maze[32][10]);
    }
    EXPECT_EQ(first, 76);
    EXPECT_EQ(flips, 2);
}

}  // namespace
}  // namespace vorpel
