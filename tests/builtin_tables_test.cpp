// The built-in tables: what the game needs of them. The frames they name are
// sprites the sheet fills and show the heading of the walker; the probes lie
// on the mover's leading edge; every character has its own glyph; the vector
// glyphs draw in colour 10 inside their cells; the credits path keeps the
// letters in the band; plus the size of the data and checked indexing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "assets/builtin_tables.h"
#include "assets/sprite_banks.h"
#include "error_of.h"
#include "runtime/game_error.h"
#include "video/display.h"
#include "video/turtle.h"

namespace vorpel {
namespace {

// The banks as start-up cuts them: which slots hold a sprite does not depend
// on the picture, so a blank page does.
const SpriteBanks& cut_banks() {
    static const SpriteBanks banks = [] {
        SpriteBanks b;
        Display d;
        d.open_display();
        cut_sprite_sheet(d, b);
        return b;
    }();
    return banks;
}

// The four headings as [dx + 1][dy + 1], in the order of the sprite banks.
struct Heading {
    const char* name;
    int dxi, dyi;
};
constexpr Heading HEADINGS[] = {{"left", 0, 1}, {"down", 1, 2}, {"right", 2, 1}, {"up", 1, 0}};

TEST(BuiltinTables, AnimationFramesNameSpritesTheSheetFills) {
    const SpriteBanks& banks = cut_banks();
    for (int step = 0; step <= 24; ++step)
        EXPECT_FALSE(banks.death_sprites[death_frames[step]].empty()) << "death step " << step;
    for (int t = 1; t <= 13; ++t) EXPECT_FALSE(banks.death_sprites[eaten_frames[t]].empty()) << "eaten at " << t;
    for (int anim = 0; anim < 8; ++anim) {
        for (const Heading& h : HEADINGS) {
            SCOPED_TRACE(std::string(h.name) + " step " + std::to_string(anim));
            for (int look = 0; look < 3; ++look) {
                EXPECT_FALSE(banks.player_sprites[player_frames[anim][h.dxi][h.dyi][look]].empty()) << look;
                EXPECT_FALSE(banks.enemy_sprites[chaser_frames[anim][h.dxi][h.dyi][look]].empty()) << look;
            }
            EXPECT_FALSE(banks.heading_sprites[roamer_frames[anim][h.dxi][h.dyi]].empty());
        }
        // Standing still and the diagonals show the first picture.
        for (auto [dxi, dyi] : {std::pair{1, 1}, {0, 0}, {0, 2}, {2, 0}, {2, 2}}) {
            for (int look = 0; look < 3; ++look) {
                EXPECT_EQ(player_frames[anim][dxi][dyi][look], 0);
                EXPECT_EQ(chaser_frames[anim][dxi][dyi][look], 0);
            }
            EXPECT_EQ(roamer_frames[anim][dxi][dyi], 0);
        }
    }
}

TEST(BuiltinTables, EveryFrameShowsTheHeadingOfTheWalker) {
    // The banks hold, per look, the frames of the headings in the order left,
    // down, right, up: three each for the player (normal look 0..11, power
    // look 12..23), two each for the chasers (0..7 and 8..15), one for the
    // roamers. Look 0 is the normal picture, look 2 the power picture, and
    // look 1 alternates between the two; a walker moves its legs.
    struct Walker {
        const char* name;
        const WalkFrames& frames;
        int per_heading, power_from;
    };
    const Walker walkers[] = {{"player", player_frames, 3, 12}, {"chaser", chaser_frames, 2, 8}};
    for (const Walker& w : walkers) {
        for (int hi = 0; hi < 4; ++hi) {
            const Heading& h = HEADINGS[hi];
            SCOPED_TRACE(std::string(w.name) + " " + h.name);
            const int normal = w.per_heading * hi, power = w.power_from + normal;
            std::set<int> seen[3];
            for (int anim = 0; anim < 8; ++anim) {
                for (int look = 0; look < 3; ++look) {
                    const int slot = w.frames[anim][h.dxi][h.dyi][look];
                    const bool is_normal = slot >= normal && slot < normal + w.per_heading;
                    const bool is_power = slot >= power && slot < power + w.per_heading;
                    EXPECT_TRUE(look == 0   ? is_normal
                                : look == 2 ? is_power
                                            : is_normal || is_power)
                        << "look " << look << " step " << anim << ": slot " << slot;
                    seen[look].insert(slot);
                }
            }
            for (int look = 0; look < 3; ++look) EXPECT_GT(seen[look].size(), 1u) << "look " << look;
        }
    }
    for (int hi = 0; hi < 4; ++hi)
        for (int anim = 0; anim < 8; ++anim)
            EXPECT_EQ(roamer_frames[anim][HEADINGS[hi].dxi][HEADINGS[hi].dyi], hi) << HEADINGS[hi].name;
}

TEST(BuiltinTables, DeathAndGateSequences) {
    // The dying player ends on a frame of its own, not one of the turning
    // cycle of 0..3; the eaten marker changes every frame.
    EXPECT_GT(death_frames[24], 3);
    for (int t = 2; t <= 13; ++t) EXPECT_NE(eaten_frames[t], eaten_frames[t - 1]) << t;
    // The gate's phases 9 and 10 take turns.
    for (int phase : {9, 10}) {
        const int next = gate_next[phase - 9];
        EXPECT_TRUE(next == 9 || next == 10);
        EXPECT_NE(next, phase);
        EXPECT_EQ(gate_next[next - 9], phase);
    }
}

TEST(BuiltinTables, DirectionsAndProbes) {
    // Directions 0..3 are the four unit steps, 4 is none; a level's start
    // code -1 - d faces direction d.
    std::set<std::pair<int, int>> steps;
    for (int d = 0; d < 4; ++d) {
        EXPECT_EQ(std::abs(dir_dx[d]) + std::abs(dir_dy[d]), 1) << d;
        steps.insert({dir_dx[d], dir_dy[d]});
    }
    EXPECT_EQ(steps.size(), 4u);
    EXPECT_EQ(dir_dx[4], 0);
    EXPECT_EQ(dir_dy[4], 0);

    // The mover's box, from the left and top probes and the right and bottom
    // ones: both probes of a step are the two corners of the box's side that
    // faces it, and the point where the player takes what lies ahead is
    // inside the box, past its centre in the step's direction.
    const int left = edge_probes[0][1][0], right = edge_probes[2][1][0];
    const int top = edge_probes[1][0][1], bottom = edge_probes[1][2][1];
    EXPECT_LT(left, right);
    EXPECT_LT(top, bottom);
    for (int d = 0; d < 4; ++d) {
        const int dx = dir_dx[d], dy = dir_dy[d];
        SCOPED_TRACE(std::to_string(dx) + "," + std::to_string(dy));
        const auto& edge = edge_probes[dx + 1][dy + 1];
        const int side_x = dx < 0 ? left : right, side_y = dy < 0 ? top : bottom;
        std::set<std::pair<int, int>> corners = {{edge[0], edge[1]}, {edge[2], edge[3]}};
        const std::set<std::pair<int, int>> expected =
            dx != 0 ? std::set<std::pair<int, int>>{{side_x, top}, {side_x, bottom}}
                    : std::set<std::pair<int, int>>{{left, side_y}, {right, side_y}};
        EXPECT_EQ(corners, expected);
        const auto& take = take_probe[dx + 1][dy + 1];
        EXPECT_TRUE(take[0] >= left && take[0] <= right && take[1] >= top && take[1] <= bottom);
        const int ahead = dx * (2 * take[0] - left - right) + dy * (2 * take[1] - top - bottom);
        EXPECT_GT(ahead, 0) << "take point " << take[0] << "," << take[1];
    }
    // No movement and the diagonals probe nothing.
    for (auto [dxi, dyi] : {std::pair{1, 1}, {0, 0}, {0, 2}, {2, 0}, {2, 2}}) {
        for (int k = 0; k < 5; ++k) EXPECT_EQ(edge_probes[dxi][dyi][k], 0) << dxi << "," << dyi << " k " << k;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(take_probe[dxi][dyi][k], 0) << dxi << "," << dyi << " k " << k;
    }
}

TEST(BuiltinTables, EveryCharacterHasAGlyphOfItsOwn) {
    const SpriteBanks& banks = cut_banks();
    std::set<int> used;
    for (int code = 0; code < 256; ++code) {
        const int g = glyph_of_char[code];
        ASSERT_TRUE(g >= 0 && g <= 52) << "code " << code << ": glyph " << g;
        EXPECT_FALSE(banks.font_glyphs[g].empty()) << "code " << code;
        // Glyph 50 stands for every character without a picture of its own.
        if (g == 50) continue;
        EXPECT_TRUE(used.insert(g).second) << "code " << code << " shares glyph " << g;
    }
    for (const char* text : {"0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "#.:'/?(),-;@\\ *"})
        for (const char* c = text; *c; ++c) EXPECT_NE(glyph_of_char[static_cast<unsigned char>(*c)], 50) << *c;
    // Only sheet runs 241..255 read the map; what they give must be an attribute.
    for (int v = 0; v < 15; ++v) EXPECT_TRUE(pcx_colour_map[v] >= 0 && pcx_colour_map[v] <= 15) << v;
}

TEST(BuiltinTables, ThePathKeepsTheLettersInTheBand) {
    // Letters 6 positions apart stand 12 pixels apart, a glyph's width; a
    // letter comes in wholly off the right edge and leaves wholly off the left.
    for (int p = 1; p < 170; ++p) EXPECT_EQ(path_x[p] - path_x[p - 1], 2) << "path_x[" << p << "]";
    EXPECT_LE(path_x[0] + 6, 0);
    EXPECT_GE(path_x[169] - 6, SCREEN_W);
    // The wave repeats every 72 positions; only position 1 breaks the pattern.
    EXPECT_NE(path_y[1], path_y[73]);
    for (int p = 2; p + 72 < 170; ++p) EXPECT_EQ(path_y[p], path_y[p + 72]) << "path_y[" << p << "]";
    for (int p = 0; p < 170; ++p) {
        // 20 up or down, plus a letter's reach of 14, stays inside the band
        // of 35 either side of its centre.
        EXPECT_LE(std::abs(path_y[p]), 20) << "path_y[" << p << "]";
        EXPECT_LE(std::abs(path_angle[p]), 60) << "path_angle[" << p << "]";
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
        EXPECT_EQ(testing::error_of(reads[i]), ErrorNumber::subscript_out_of_range) << "read " << i;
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

TEST(BuiltinTables, VectorGlyphsAreWellFormed) {
    const std::string allowed = "bcdefghlruL0123456789";
    for (int g = 0; g < vector_glyphs.size(); ++g) {
        const std::string& s = vector_glyphs[g];
        EXPECT_EQ(s.find_first_not_of(allowed), std::string::npos) << "glyph " << g << ": " << s;
        EXPECT_TRUE(well_formed(s)) << "glyph " << g << ": " << s;
        EXPECT_EQ(s.empty(), g >= 49) << "glyph " << g;
    }
    // The checker itself refuses what the credits screen could not draw.
    for (const char* bad : {"bl6x2", "u", "c", "b", "bb4", "l4u", "q1"}) EXPECT_FALSE(well_formed(bad)) << bad;
}

TEST(BuiltinTables, VectorGlyphsDrawInColour10InsideTheirCells) {
    // Unturned, from the pen at the glyph's centre: whatever colour the pen
    // had, the lines are in 10, and they keep within the 12 pixels that
    // separate two letters. Vertically the glyphs take 8 rows above and below,
    // the tall ones a little more and the comma's tail 14 below. Only the @
    // reaches 3 pixels into the next letter.
    constexpr int X = 160, Y = 100;
    for (int g = 0; g < vector_glyphs.size(); ++g) {
        SCOPED_TRACE("glyph " + std::to_string(g));
        Display d;
        d.open_display();
        d.plot(X, Y, 0);
        run_turtle(d, "C3");
        run_turtle(d, vector_glyphs[g]);
        const int right_reach = g == glyph_of_char['@'] ? 9 : 6;
        int lit = 0;
        for (int y = 0; y < SCREEN_H; ++y)
            for (int x = 0; x < SCREEN_W; ++x) {
                const int v = d.pixel(0, x, y);
                if (v == 0) continue;
                ++lit;
                EXPECT_EQ(v, 10) << x << "," << y;
                EXPECT_TRUE(x >= X - 6 && x <= X + right_reach && y >= Y - 10 && y <= Y + 14) << x << "," << y;
            }
        EXPECT_EQ(lit > 0, g < 49);
    }
}

}  // namespace
}  // namespace vorpel
