#include "assets/builtin_tables.h"

#include <cstddef>

namespace vorpel {

namespace {
constexpr std::size_t ix(int i) { return static_cast<std::size_t>(i); }
}  // namespace

const Table<Int16, 17> pcx_colour_map = {{{11, 0, 0, 14, 10, 12, 8, 7, 3, 0, 0, 0, 0, 0, 0, 0, 0}}};

namespace {
// Digits are glyphs 0..9, capitals 10..35, then the punctuation the font
// has; glyph 50 stands for every character without a picture of its own.
constexpr Table<Int16, 257> make_glyph_of_char() {
    Table<Int16, 257> t{};
    for (int c = 0; c < 256; ++c) t.items_[static_cast<std::size_t>(c)] = 50;
    for (int c = '0'; c <= '9'; ++c) t.items_[static_cast<std::size_t>(c)] = c - '0';
    for (int c = 'A'; c <= 'Z'; ++c) t.items_[static_cast<std::size_t>(c)] = 10 + c - 'A';
    constexpr struct {
        int code, glyph;
    } PUNCTUATION[] = {
        {'#', 36}, {'.', 37}, {':', 38}, {'\'', 39}, {'/', 40},  {'?', 41}, {'(', 42}, {')', 43},
        {',', 44}, {'-', 45}, {';', 46}, {'@', 47},  {'\\', 48}, {' ', 49}, {'*', 51}, {179, 52},
    };
    for (auto p : PUNCTUATION) t.items_[static_cast<std::size_t>(p.code)] = p.glyph;
    t.items_[256] = 0;
    return t;
}
}  // namespace

const Table<Int16, 257> glyph_of_char = make_glyph_of_char();

// The 0..3 cycle three and a half times, then the closing frames.
const Table<Int16, 26> death_frames = {
    {{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 4, 5, 6, 7, 8, 10, 9, 11, 13, 12}}};

// Read from t = 13 down: 8 10 9 11 13 12 14 15 16 17 18 19 20.
const Table<Int16, 15> eaten_frames = {{{12, 20, 19, 18, 17, 16, 15, 14, 12, 13, 11, 9, 10, 8}}};

const Table<Int16, 3> gate_next = {{{10, 9}}};

namespace {
// One direction of a walker: its frames over the eight walk steps, for each
// of the three looks.
struct Walk {
    int dx, dy;
    int look[3][8];
};

constexpr Walk PLAYER_WALKS[] = {
    {-1, 0, {{0, 1, 2, 1, 0, 1, 2, 1}, {12, 1, 14, 1, 12, 1, 14, 1}, {12, 13, 14, 13, 12, 13, 14, 13}}},  // left
    {0, 1, {{3, 4, 5, 4, 3, 4, 5, 4}, {15, 4, 17, 4, 15, 4, 17, 4}, {15, 16, 17, 16, 15, 16, 17, 16}}},   // down
    {1, 0, {{6, 7, 8, 7, 6, 7, 8, 7}, {18, 7, 20, 7, 18, 7, 20, 7}, {18, 19, 20, 19, 18, 19, 20, 19}}},   // right
    {0,
     -1,
     {{9, 10, 11, 10, 9, 10, 11, 10}, {21, 10, 23, 10, 21, 10, 23, 10}, {21, 22, 23, 22, 21, 22, 23, 22}}},  // up
};

constexpr Walk CHASER_WALKS[] = {
    {-1, 0, {{0, 0, 1, 1, 0, 0, 1, 1}, {8, 0, 9, 1, 8, 0, 9, 1}, {8, 8, 9, 9, 8, 8, 9, 9}}},              // left
    {0, 1, {{2, 2, 3, 3, 2, 2, 3, 3}, {10, 2, 11, 3, 10, 2, 11, 3}, {10, 10, 11, 11, 10, 10, 11, 11}}},   // down
    {1, 0, {{4, 4, 5, 5, 4, 4, 5, 5}, {12, 4, 13, 5, 12, 4, 13, 5}, {12, 12, 13, 13, 12, 12, 13, 13}}},   // right
    {0, -1, {{6, 6, 7, 7, 6, 6, 7, 7}, {14, 6, 15, 7, 14, 6, 15, 7}, {14, 14, 15, 15, 14, 14, 15, 15}}},  // up
};

constexpr WalkFrames make_walk_frames(const Walk (&walks)[4]) {
    WalkFrames t{};
    for (const Walk& w : walks)
        for (int anim = 0; anim < 8; ++anim)
            for (int look = 0; look < 3; ++look)
                t.items_[ix(anim)].items_[ix(w.dx + 1)].items_[ix(w.dy + 1)].items_[ix(look)] = w.look[look][anim];
    return t;
}

// A roamer shows its heading only: one sprite per direction, whatever the step.
constexpr Table<Table<Table<Int16, 4>, 4>, 9> make_roamer_frames() {
    constexpr struct { int dx, dy, slot; } HEADINGS[] = {{-1, 0, 0}, {0, 1, 1}, {1, 0, 2}, {0, -1, 3}};
    Table<Table<Table<Int16, 4>, 4>, 9> t{};
    for (int anim = 0; anim < 8; ++anim)
        for (auto h : HEADINGS) t.items_[ix(anim)].items_[ix(h.dx + 1)].items_[ix(h.dy + 1)] = h.slot;
    return t;
}
}  // namespace

const WalkFrames player_frames = make_walk_frames(PLAYER_WALKS);
const WalkFrames chaser_frames = make_walk_frames(CHASER_WALKS);
const Table<Table<Table<Int16, 4>, 4>, 9> roamer_frames = make_roamer_frames();

//                                  left  up  down  right  none
const Table<Int16, 5> dir_dx = {{{-1, 0, 0, 1}}};
const Table<Int16, 5> dir_dy = {{{0, -1, 1, 0}}};

namespace {
// The probe points of one direction; unused k stay 0.
struct Probe {
    int dx, dy;
    int k[4];
};

constexpr Probe EDGE_PROBES[] = {
    {-1, 0, {24, 24, 24, 38}},  // left
    {1, 0, {38, 24, 38, 38}},   // right
    {0, -1, {24, 24, 38, 24}},  // up
    {0, 1, {24, 38, 38, 38}},   // down
};

constexpr Probe TAKE_PROBES[] = {
    {-1, 0, {30, 24}},  // left
    {1, 0, {32, 24}},   // right
    {0, -1, {24, 30}},  // up
    {0, 1, {24, 32}},   // down
};

template <std::size_t K>
constexpr Table<Table<Table<Int16, K>, 4>, 4> make_probes(const Probe (&probes)[4]) {
    Table<Table<Table<Int16, K>, 4>, 4> t{};
    for (const Probe& p : probes)
        for (std::size_t k = 0; k + 1 < K; ++k) t.items_[ix(p.dx + 1)].items_[ix(p.dy + 1)].items_[k] = p.k[k];
    return t;
}
}  // namespace

const Table<Table<Table<Int16, 5>, 4>, 4> edge_probes = make_probes<5>(EDGE_PROBES);
const Table<Table<Table<Int16, 3>, 4>, 4> take_probe = make_probes<3>(TAKE_PROBES);

// Turtle strings: b moves without drawing, c sets the colour, u d l r e f g h
// step in the eight directions, each followed by its length.
const Table<std::string, 51> vector_glyphs = {{{
    "bl6bd4c10u8e4r4f4d8g4l4h4be3bu1u3e1r3g4bd4br2e4d3g1l3",                   // 0
    "bl6bd8c10u4r4u8l4e4r4d12r4d4l12",                                         // 1
    "bl6bu4c10u2e3r6f3d3g6r6d4l12u4e8l4d2l4",                                  // 2
    "bl6bd4c10u4r4d2f1r2e1u2h1l1u2r1e1u2h1l2g1d2l4u4e2r8f2d5g1f1d5g2l8h2",     // 3
    "bl6bd4c10u6e6r4d8r2d4l2d4l4u4l6be4e2d2l2",                                // 4
    "bl6bd4c10d4r10e2u6h2l6u2r8u4l12d8f2r5d2l7",                               // 5
    "bl6bd6c10f2r8e2u4h2l6u3e1r2f1r4u3h2l8g2d12bu2br4u1r3f1g1l2h1",            // 6
    "bl6bd8c10r4u4e8u4l12d4r8g8d4",                                            // 7
    "bl6bd6c10f2r8e2u4h2e2u4h2l8g2d4f2g2d4be2br2u1e1r2f1d1l4bu7u1e1r2f1d1l4",  // 8
    "bl6bd8c10f2r8e2u12h2l8g2d4f2r6d3g1l2h1l4d3bu10br4e1r2f1d1l3h1",           // 9
    "bl2bd4c10d4l4u10e6f6d10l4u4l4bu4r4h2g2bg1",                               // 10 A
    "bl6bd8c10u16r9f3d2g3f3d2g3l9bu6br6l2bu6r2br2",                            // 11 B
    "bl6bd4c10u8e4r4f4d2l4u2l4d8r4u2r4d2g4l4h4br2",                            // 12 C
    "bl6bd8c10u16r8f4d8g4l8be4bu1u6r3f1d4g1l3bd2",                             // 13 D
    "bl6bd8c10u16r12d4l8d2r4d4l4d2r8d4l12be2",                                 // 14 E
    "bl6bd8c10u16r12d4l8d2r4d4l4d6L4be2",                                      // 15 F
    "bl6bd4c10u8e4r4f4l8d8r4u4r4d4g4l4h4br2",                                  // 16 G
    "bl6bd8c10u16r4d6r4u6r4d16l4u6l4d6l4be2",                                  // 17 H
    "bl6bd8c10u4r4u8l4u4r12d4l4d8r4d4l12be2",                                  // 18 I
    "bl6bd4c10u4r4d4r4u8l8u4r12d12g4l4h4br2",                                  // 19 J
    "bl6bd8c10u16r4d8e4r4g6f6l4h4d4l4be2",                                     // 20 K
    "bl6bd8c10u16r4d12r8d4l12be2",                                             // 21 L
    "bl6bd8c10u16r4f2e2r4d16l4u8g2h2d8l4be2",                                  // 22 M
    "bl6bd8c10u16r4f4u4r4d16l4u6h4d10l4be2",                                   // 23 N
    "bl6bd4c10u8e4r4f4d8g4l4h4be2br2u4e1r2f1d4g1l2h1bd2",                      // 24 O
    "bl6bd8c10u16r8f4d4g4l4d4l4bu8br4u4r3f1d2g1l3bd2",                         // 25 P
    "bl6bd4c10u8e4r4f4d8g2f2l8h4be2br2u4e1r2f1d4g1l2h1bd2",                    // 26 Q
    "bl6bd8c10u16r8f4d4g4f4l4h4d4l4bu8br4u4r3f1d2g1l3bd2",                     // 27 R
    "bl6bd8c10u4r6u2l4h2u6e2r10d4l6d2r4f2d6g2l10be2",                          // 28 S
    "bl6bd8br4c10u12l4u4r12d4l4d12l4be2",                                      // 29 T
    "bl6bd6c10u14r4d12r4u12r4d14g2l8h2be2",                                    // 30 U
    "bl6bd4c10u12r4d10f2e2u10r4d12g4l4h4br2",                                  // 31 V
    "bl6bd8c10u16r4d10e2f2u10r4d16l4h2g2l4be2",                                // 32 W
    "bl6bd8c10u4e4h4u4r2f4e4r2d4g4f4d4l2h4g4l2be2",                            // 33 X
    "bl6bd8br4c10u8h4u4r2f4e4r2d4g4d8l4be2",                                   // 34 Y
    "bl6bd8c10u4e8l8u4r12d4g8r8d4l12be2",                                      // 35 Z
    "bl6bd8c10u10r4f4u4r4d10l4u2h4d6l4be2bu10c10l2u4r12d4l10bu2",              // 36 #
    "bl6bd8br4c10u4r4d4l4be2",                                                 // 37 .
    "bl6bd8br4c10u4r4d4l4bu8u4r4d4l4",                                         // 38 :
    "bl6bd8br4c10bu12u4r4d6g4u2e2u2l2",                                        // 39 '
    "bl6bd8c10u4e12d4g12",                                                     // 40 /
    "bl6bd8bu8c10u4e4r4f4d2g4d2l4u2e4h2l2d4l4br4bd6r4d2l4u2",                  // 41 ?
    "bl6bd8br5c10h5u6e5r5g5d6f5l5",                                            // 42 (
    "bl6bd8br7c10e5u6h5l5f5d6g5r5",                                            // 43 )
    "bl6bd8br4c10u4r4d6g4u2e2u2l2",                                            // 44 ,
    "bl6bd2c10u4r12d4l12",                                                     // 45 -
    "bl6bd8br4c10u4r4d6g4u2e2u2l2bu8u4r4d4l4",                                 // 46 ;
    "bl6bd6c10f2r11e2u2l2d2l9h2u10e2r6f2d4g2u2h2l2g2d2f2r4e4u6h2l10g2d14",     // 47 @
    "bl6bu8c10d4f12u4h12",                                                     // 48 backslash
    "",                                                                        // 49 space
}}};

const Table<Int16, 171> path_x = [] {
    Table<Int16, 171> t{};
    for (int p = 0; p < 170; ++p) t.items_[ix(p)] = 2 * p - 8;
    return t;
}();

// A wave of amplitude 20 and period 72, ten positions a row.
const Table<Int16, 171> path_y = {{{
    -7,  -5,  -4,  -2,  0,   1,   3,   5,   6,   8,   10,  11,  12,  14,  15,  16,  17,  18,  18,  19,  19,  19,
    20,  19,  19,  19,  18,  18,  17,  16,  15,  14,  12,  11,  10,  8,   6,   5,   3,   1,   -1,  -2,  -4,  -6,
    -7,  -9,  -10, -12, -13, -15, -16, -17, -18, -19, -19, -20, -20, -20, -20, -20, -20, -20, -19, -19, -18, -17,
    -16, -15, -13, -12, -10, -9,  -7,  -6,  -4,  -2,  0,   1,   3,   5,   6,   8,   10,  11,  12,  14,  15,  16,
    17,  18,  18,  19,  19,  19,  20,  19,  19,  19,  18,  18,  17,  16,  15,  14,  12,  11,  10,  8,   6,   5,
    3,   1,   -1,  -2,  -4,  -6,  -7,  -9,  -10, -12, -13, -15, -16, -17, -18, -19, -19, -20, -20, -20, -20, -20,
    -20, -20, -19, -19, -18, -17, -16, -15, -13, -12, -10, -9,  -7,  -6,  -4,  -2,  0,   1,   3,   5,   6,   8,
    10,  11,  12,  14,  15,  16,  17,  18,  18,  19,  19,  19,  20,  19,  19,  19,
}}};

// The angle swings by 3 a position and holds for one position at the two
// upper turns: 57 down to -60 (p 39), up to 48 (p 75, 76), down to -57
// (p 111), up to 51 (p 147, 148), down to -12 (p 169).
const Table<Int16, 171> path_angle = [] {
    constexpr struct {
        int first, last, value, step;
    } RUNS[] = {
        {0, 39, 57, -3},    {40, 75, -57, 3},  {76, 76, 48, 0},    {77, 111, 45, -3},
        {112, 147, -54, 3}, {148, 148, 51, 0}, {149, 169, 48, -3},
    };
    Table<Int16, 171> t{};
    for (auto run : RUNS)
        for (int p = run.first; p <= run.last; ++p) t.items_[ix(p)] = run.value + run.step * (p - run.first);
    return t;
}();

}  // namespace vorpel
