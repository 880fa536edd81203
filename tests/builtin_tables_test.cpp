// The built-in tables: chosen entries of each, the unfilled slots, the size
// of the data they hold, checked indexing and well-formed vector glyphs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "assets/builtin_tables.h"
#include "runtime/game_error.h"

namespace vorpel {
namespace {

TEST(BuiltinTables, SequenceTables) {
    const int death[] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 4, 5, 6, 7, 8, 10, 9, 11, 13, 12, 0};
    for (int i = 0; i < 26; ++i) EXPECT_EQ(death_frames[i], death[i]) << "death_frames[" << i << "]";

    // Shown from t = 13 down to t = 1.
    const int eaten_from_13[] = {8, 10, 9, 11, 13, 12, 14, 15, 16, 17, 18, 19, 20};
    for (int n = 0; n < 13; ++n) EXPECT_EQ(eaten_frames[13 - n], eaten_from_13[n]) << "eaten_frames[" << 13 - n << "]";
    EXPECT_EQ(eaten_frames[0], 12);
    EXPECT_EQ(eaten_frames[14], 0);

    EXPECT_EQ(gate_next[0], 10);
    EXPECT_EQ(gate_next[1], 9);
    EXPECT_EQ(gate_next[2], 0);
}

TEST(BuiltinTables, WalkFrames) {
    struct Case {
        const char* table;
        const WalkFrames& frames;
        int anim, dxi, dyi, look, slot;
    } cases[] = {
        {"player", player_frames, 5, 0, 1, 0, 1},   // left, mid-stride
        {"player", player_frames, 0, 1, 0, 1, 21},  // up, first step of look 1
        {"player", player_frames, 3, 1, 1, 2, 0},   // standing still
        {"player", player_frames, 2, 0, 1, 0, 2},   // left
        {"player", player_frames, 7, 1, 2, 2, 16},  // down, look 2
        {"player", player_frames, 2, 2, 1, 1, 20},  // right, look 1 on an even step
        {"player", player_frames, 3, 2, 1, 1, 7},   // right, look 1 on an odd step
        {"player", player_frames, 6, 1, 0, 0, 11},  // up
        {"player", player_frames, 0, 0, 0, 0, 0},   // diagonal
        {"player", player_frames, 8, 0, 1, 0, 0},   // step 8
        {"player", player_frames, 1, 0, 1, 3, 0},   // look 3
        {"chaser", chaser_frames, 2, 2, 1, 1, 13},  // right, look 1
        {"chaser", chaser_frames, 7, 1, 2, 0, 3},   // down
        {"chaser", chaser_frames, 3, 1, 0, 1, 7},   // up, look 1 on an odd step
        {"chaser", chaser_frames, 6, 1, 0, 2, 15},  // up, look 2
        {"chaser", chaser_frames, 4, 0, 1, 1, 8},   // left, look 1
        {"chaser", chaser_frames, 6, 2, 1, 0, 5},   // right
        {"chaser", chaser_frames, 1, 2, 2, 0, 0},   // diagonal
        {"chaser", chaser_frames, 8, 1, 2, 0, 0},   // step 8
        {"chaser", chaser_frames, 0, 1, 2, 3, 0},   // look 3
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.frames[c.anim][c.dxi][c.dyi][c.look], c.slot)
            << c.table << "_frames[" << c.anim << "][" << c.dxi << "][" << c.dyi << "][" << c.look << "]";

    struct RoamerCase {
        int anim, dxi, dyi, slot;
    } roamer_cases[] = {
        {4, 1, 0, 3}, {0, 1, 2, 1}, {7, 2, 1, 2}, {3, 1, 2, 1}, {6, 1, 0, 3},
        {2, 1, 1, 0}, {5, 2, 2, 0}, {8, 1, 0, 0}, {8, 2, 1, 0},
    };
    for (auto c : roamer_cases)
        EXPECT_EQ(roamer_frames[c.anim][c.dxi][c.dyi], c.slot)
            << "roamer_frames[" << c.anim << "][" << c.dxi << "][" << c.dyi << "]";
}

TEST(BuiltinTables, DirectionsAndProbes) {
    struct Case {
        const char* name;
        int dir, dx, dy;
        int edge[4];
        int take[2];
    } cases[] = {
        {"left", 0, -1, 0, {24, 24, 24, 38}, {30, 24}},
        {"up", 1, 0, -1, {24, 24, 38, 24}, {24, 30}},
        {"down", 2, 0, 1, {24, 38, 38, 38}, {24, 32}},
        {"right", 3, 1, 0, {38, 24, 38, 38}, {32, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dir_dx[c.dir], c.dx);
        EXPECT_EQ(dir_dy[c.dir], c.dy);
        // The probes are looked up through the direction's own step.
        const auto& edge = edge_probes[dir_dx[c.dir] + 1][dir_dy[c.dir] + 1];
        const auto& take = take_probe[dir_dx[c.dir] + 1][dir_dy[c.dir] + 1];
        for (int k = 0; k < 4; ++k) EXPECT_EQ(edge[k], c.edge[k]) << "edge k " << k;
        EXPECT_EQ(edge[4], 0);
        for (int k = 0; k < 2; ++k) EXPECT_EQ(take[k], c.take[k]) << "take k " << k;
        EXPECT_EQ(take[2], 0);
    }
    EXPECT_EQ(dir_dx[4], 0);
    EXPECT_EQ(dir_dy[4], 0);

    // No movement and the diagonals probe nothing.
    const int still_and_diagonals[][2] = {{1, 1}, {0, 0}, {0, 2}, {2, 0}, {2, 2}};
    for (auto [dxi, dyi] : still_and_diagonals) {
        for (int k = 0; k < 5; ++k) EXPECT_EQ(edge_probes[dxi][dyi][k], 0) << dxi << "," << dyi << " k " << k;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(take_probe[dxi][dyi][k], 0) << dxi << "," << dyi << " k " << k;
    }
}

TEST(BuiltinTables, Path) {
    struct Case {
        const char* table;
        const Table<Int16, 171>& values;
        int p, value;
    } cases[] = {
        {"path_x", path_x, 0, -8},
        {"path_x", path_x, 1, -6},
        {"path_x", path_x, 100, 192},
        {"path_x", path_x, 169, 330},
        {"path_x", path_x, 170, 0},
        {"path_y", path_y, 0, -7},
        {"path_y", path_y, 1, -5},
        {"path_y", path_y, 22, 20},
        {"path_y", path_y, 58, -20},
        {"path_y", path_y, 73, -6},
        {"path_y", path_y, 166, 20},
        {"path_y", path_y, 169, 19},
        {"path_y", path_y, 170, 0},
        {"path_angle", path_angle, 0, 57},
        {"path_angle", path_angle, 1, 54},
        {"path_angle", path_angle, 39, -60},
        {"path_angle", path_angle, 40, -57},
        {"path_angle", path_angle, 75, 48},
        {"path_angle", path_angle, 76, 48},
        {"path_angle", path_angle, 77, 45},
        {"path_angle", path_angle, 111, -57},
        {"path_angle", path_angle, 112, -54},
        {"path_angle", path_angle, 147, 51},
        {"path_angle", path_angle, 148, 51},
        {"path_angle", path_angle, 149, 48},
        {"path_angle", path_angle, 169, -12},
        {"path_angle", path_angle, 170, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.values[c.p], c.value) << c.table << "[" << c.p << "]";

    // The wave repeats every 72 positions; only position 1 breaks the pattern.
    EXPECT_NE(path_y[1], path_y[73]);
    for (int p = 2; p + 72 < 170; ++p) EXPECT_EQ(path_y[p], path_y[p + 72]) << "path_y[" << p << "]";
    for (int p = 0; p < 170; ++p) {
        EXPECT_LE(std::abs(path_y[p]), 20) << "path_y[" << p << "]";
        if (p > 0) {
            EXPECT_LE(std::abs(path_angle[p] - path_angle[p - 1]), 3) << "path_angle[" << p << "]";
        }
    }
}

// Visits every slot of a table of any depth with its indices.
using Visit = std::function<void(const std::vector<int>&, int)>;

inline void walk(Int16 value, std::vector<int>& at, const Visit& visit) { visit(at, value); }

template <class T, std::size_t N>
void walk(const Table<T, N>& table, std::vector<int>& at, const Visit& visit) {
    for (int i = 0; i < table.size(); ++i) {
        at.push_back(i);
        walk(table[i], at, visit);
        at.pop_back();
    }
}

// The tables' data fills, per table, the slots below these limits (one per
// index); everything past them is 0.
TEST(BuiltinTables, FilledSlotsAndTheRestZero) {
    struct Case {
        const char* name;
        std::function<void(const Visit&)> each;
        std::vector<int> limits;
        bool from_stream;  // gate_next and the direction tables are assigned, not read
    };
    auto of = [](const auto& table) {
        return [&table](const Visit& visit) {
            std::vector<int> at;
            walk(table, at, visit);
        };
    };
    const Case cases[] = {
        {"pcx_colour_map", of(pcx_colour_map), {16}, true},
        {"glyph_of_char", of(glyph_of_char), {256}, true},
        {"death_frames", of(death_frames), {25}, true},
        {"eaten_frames", of(eaten_frames), {14}, true},
        {"gate_next", of(gate_next), {2}, false},
        {"player_frames", of(player_frames), {8, 3, 3, 3}, true},
        {"chaser_frames", of(chaser_frames), {8, 3, 3, 3}, true},
        {"roamer_frames", of(roamer_frames), {8, 3, 3}, true},
        {"dir_dx", of(dir_dx), {4}, false},
        {"dir_dy", of(dir_dy), {4}, false},
        {"edge_probes", of(edge_probes), {3, 3, 4}, true},
        {"take_probe", of(take_probe), {3, 3, 2}, true},
        {"path_x", of(path_x), {170}, true},
        {"path_y", of(path_y), {170}, true},
        {"path_angle", of(path_angle), {170}, true},
    };
    int integers = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.each([&](const std::vector<int>& at, int value) {
            ASSERT_EQ(at.size(), c.limits.size());
            bool filled = true;
            for (std::size_t d = 0; d < at.size(); ++d) filled = filled && at[d] < c.limits[d];
            if (!filled)
                EXPECT_EQ(value, 0) << "unfilled slot " << ::testing::PrintToString(at);
            else if (c.from_stream)
                ++integers;
        });
    }
    // The stream of built-in values holds 1,379 integers (and the 50 glyph strings).
    EXPECT_EQ(integers, 1379);
}

TEST(BuiltinTables, IndexOutsideTableIsError9) {
    const std::function<void()> reads[] = {
        [] { (void)death_frames[26]; },
        [] { (void)eaten_frames[-1]; },
        [] { (void)gate_next[3]; },
        [] { (void)player_frames[9]; },
        [] { (void)chaser_frames[0][4]; },
        [] { (void)roamer_frames[0][0][-1]; },
        [] { (void)player_frames[0][0][0][4]; },
        [] { (void)dir_dx[5]; },
        [] { (void)edge_probes[1][1][5]; },
        [] { (void)take_probe[4]; },
        [] { (void)vector_glyphs[51]; },
        [] { (void)path_y[171]; },
        [] { (void)path_angle[-1]; },
        [] { (void)glyph_of_char[257]; },
    };
    for (std::size_t i = 0; i < std::size(reads); ++i) {
        int number = 0;
        try {
            reads[i]();
        } catch (const GameError& e) {
            number = e.number();
        }
        EXPECT_EQ(number, 9) << "read " << i;
    }
}

// Each drawing command is an optional b (move without drawing) and a
// direction letter with its length, or c and a colour. Anything else would
// stop the credits screen with a fatal error.
bool well_formed(const std::string& s) {
    const std::string directions = "udlrefghL";
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == 'c') {
            ++i;
        } else {
            if (s[i] == 'b') ++i;
            if (i == s.size() || directions.find(s[i]) == std::string::npos) return false;
            ++i;
        }
        const std::size_t digits = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        if (i == digits) return false;
    }
    return true;
}

TEST(BuiltinTables, VectorGlyphs) {
    const std::string allowed = "bcdefghlruL0123456789";
    for (int g = 0; g < vector_glyphs.size(); ++g) {
        const std::string& s = vector_glyphs[g];
        EXPECT_EQ(s.find_first_not_of(allowed), std::string::npos) << "glyph " << g << ": " << s;
        EXPECT_TRUE(well_formed(s)) << "glyph " << g << ": " << s;
        EXPECT_EQ(s.empty(), g >= 49) << "glyph " << g;
    }
    // The checker itself refuses what the credits screen could not draw.
    for (const char* bad : {"bl6x2", "u", "c", "b", "bb4", "l4u", "q1"}) EXPECT_FALSE(well_formed(bad)) << bad;

    EXPECT_EQ(vector_glyphs[7], "bl6bd8c10r4u4e8u4l12d4r8g8d4");
    EXPECT_EQ(vector_glyphs[15], "bl6bd8c10u16r12d4l8d2r4d4l4d6L4be2");
    EXPECT_EQ(vector_glyphs[48], "bl6bu8c10d4f12u4h12");
    int capitals = 0;
    for (const std::string& s : vector_glyphs) capitals += static_cast<int>(std::count(s.begin(), s.end(), 'L'));
    EXPECT_EQ(capitals, 1);
}

}  // namespace
}  // namespace vorpel
