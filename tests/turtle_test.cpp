// Turtle drawing strings: where each step lands and which pixels its line
// sets, turned steps, the command syntax, clipping, and the refusal of bad
// strings.

#include <gtest/gtest.h>

#include "error_of.h"

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "runtime/game_error.h"
#include "video/display.h"
#include "video/turtle.h"

namespace vorpel {
namespace {

using Point = std::pair<int, int>;

using testing::error_of;

// The set pixels of the draw page, row by row.
std::vector<Point> lit(const Display& d) {
    // Scans page 0 row by row, so the points come out ordered by y and then x. The expected lists
    // follow that order, as E2's end-first list shows.
    std::vector<Point> points;
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x)
            if (d.pixel(0, x, y) != 0) points.emplace_back(x, y);
    return points;
}

std::vector<Point> row(int x1, int x2, int y) {
    std::vector<Point> points;
    for (int x = x1; x <= x2; ++x) points.emplace_back(x, y);
    return points;
}

std::vector<Point> column(int x, int y1, int y2) {
    std::vector<Point> points;
    for (int y = y1; y <= y2; ++y) points.emplace_back(x, y);
    return points;
}

// The pen keeps coordinates in 1/256 pixel; shifting right by 8 drops the fraction and leaves the
// pixel it lies in.
Point pen_pixel(Display& d) { return {d.pen().x >> 8, d.pen().y >> 8}; }

struct Rig {
    Display d;
    // Each Rig is a fresh display with nothing drawn, so lit() sees only what the turtle sets.
    explicit Rig(int x = 100, int y = 100) {
        d.open_display();
        d.plot(x, y, 0);  // places the pen only
    }
};

TEST(Turtle, StepsLandAndDrawPixelExact) {
    struct Case {
        const char* commands;
        std::vector<Point> drawn;
        Point pen;
    };
    // TA90R10 steps 10 * 213/256 = 8.32 pixels up from y 100.5 and ends at 92.18, pixel 92, so
    // nine pixels are set. In R1234 the pen reaches 1334 although the row stops at 319.
    const Case cases[] = {
        {"R10", row(100, 110, 100), {110, 100}},
        {"BR10", {}, {110, 100}},
        {"BR5R5", row(105, 110, 100), {110, 100}},
        {"TA90R10", column(100, 92, 100), {100, 92}},  // up, shortened by the pixel aspect
        {"TA-90U10", row(100, 112, 100), {112, 100}},  // 270 degrees: up turns into right
        {"r", row(100, 101, 100), {101, 100}},         // no number steps 1
        {"U", column(100, 99, 100), {100, 99}},
        {"L3", row(97, 100, 100), {97, 100}},
        {"D2", column(100, 100, 102), {100, 102}},
        {"R-3", row(97, 100, 100), {97, 100}},
        {"F2", {{100, 100}, {101, 101}, {102, 102}}, {102, 102}},
        {"G2", {{100, 100}, {99, 101}, {98, 102}}, {98, 102}},
        {"E2", {{102, 98}, {101, 99}, {100, 100}}, {102, 98}},
        {"H2", {{98, 98}, {99, 99}, {100, 100}}, {98, 98}},
        {" r\t1 0 ", row(100, 110, 100), {110, 100}},  // blanks and tabs count for nothing
        {"BU3BR2", {}, {102, 97}},
        {"BBR2R1", row(102, 103, 100), {103, 100}},  // one blind step, however many B
        {"R1234", row(100, 319, 100), {1334, 100}},  // four digits, clipped at the screen edge
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commands);
        Rig r;
        run_turtle(r.d, c.commands);
        EXPECT_EQ(lit(r.d), c.drawn);
        EXPECT_EQ(pen_pixel(r.d), c.pen);
        // B affects only the one step after it, so no string leaves the pen blind.
        EXPECT_FALSE(r.d.pen().blind);
    }
}

TEST(Turtle, FractionsCarryFromStepToStep) {
    Rig r;
    run_turtle(r.d, "TA90R10");
    // y' = -10 * 213/256 = -8.3203125, exactly -2130/256 of a pixel.
    EXPECT_EQ(r.d.pen().y, 100 * 256 + 128 - 2130);
    // The two blind steps add 2 * 2130 with no rounding between steps. Rounding each step to 8
    // pixels would end at pixel 76, not 75.54 floored to 75.
    run_turtle(r.d, "BR10BR10");
    EXPECT_EQ(r.d.pen().y, 100 * 256 + 128 - 3 * 2130);
    EXPECT_EQ(pen_pixel(r.d).second, 75);  // 100.5 - 24.96
}

TEST(Turtle, AnglesAreNormalisedAndColoursSet) {
    struct Case {
        const char* commands;
        int angle;
    };
    // TA-57 wraps to 360 - 57 = 303, TA360 stays 360 and only TA-360 becomes 0. Signs combine, so
    // --3 is +3 and -+-+12 is +12. Turning draws nothing.
    const Case cases[] = {
        {"TA--3", 3}, {"TA- 57", 303}, {"ta+90", 90}, {"TA-+-+12", 12}, {"TA360", 360}, {"TA-360", 0}, {"t a 4 5", 45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commands);
        Rig r;
        run_turtle(r.d, c.commands);
        EXPECT_EQ(r.d.pen().angle, c.angle);
        EXPECT_EQ(lit(r.d), std::vector<Point>{});
    }
    // Colour takes a sign and blanks like the other numbers. R1 sets two pixels, both in the new
    // colour.
    for (const char* commands : {"c10R1", "C10R1", "C+10R1", "C 1 0 R1"}) {
        SCOPED_TRACE(commands);
        Rig r;
        run_turtle(r.d, commands);
        EXPECT_EQ(r.d.pen().colour, 10);
        EXPECT_EQ(r.d.pixel(0, 100, 100), 10);
        EXPECT_EQ(r.d.pixel(0, 101, 100), 10);
    }
}

TEST(Turtle, AngleAndColourOutlastTheString) {
    Rig r;
    run_turtle(r.d, "TA90C4");
    // Plotting with colour 0 moves the pen to 50,50 but keeps the TA90 and C4 set by the earlier
    // string.
    r.d.plot(50, 50, 0);
    run_turtle(r.d, "R10");
    EXPECT_EQ(pen_pixel(r.d), (Point{50, 42}));
    // Pixel 50,46 lies halfway up the 8-pixel line, so it carries colour 4.
    EXPECT_EQ(r.d.pixel(0, 50, 46), 4);
}

TEST(Turtle, TurnedLinesHaveOnePixelPerStepOfTheLongerAxis) {
    for (int angle : {0, 7, 17, 30, 45, 60, 73, 90, 135, 200, 251, 300, 333}) {
        for (int length : {1, 6, 25, 60}) {
            SCOPED_TRACE("TA" + std::to_string(angle) + "R" + std::to_string(length));
            // From 160,100, a line of 60 steps at any angle stays on the screen, so no pixel is
            // lost to clipping.
            Rig r(160, 100);
            run_turtle(r.d, "TA" + std::to_string(angle) + "R" + std::to_string(length));
            const auto [x1, y1] = pen_pixel(r.d);
            const int dx = std::abs(x1 - 160), dy = std::abs(y1 - 100);
            const auto points = lit(r.d);
            // One pixel per step of the longer axis plus the start: a line with a gap or a doubled
            // pixel changes this count.
            ASSERT_EQ(static_cast<int>(points.size()), std::max(dx, dy) + 1);
            EXPECT_NE(r.d.pixel(0, 160, 100), 0);
            EXPECT_NE(r.d.pixel(0, x1, y1), 0);
            // Along the longer axis every coordinate between the ends is hit once.
            std::vector<int> hits(static_cast<std::size_t>(std::max(dx, dy) + 1), 0);
            for (const auto& [x, y] : points) {
                // The distance from the start along the longer axis, which must take each value
                // from 0 to the end exactly once.
                const int along = dx >= dy ? std::abs(x - 160) : std::abs(y - 100);
                ASSERT_LE(along, std::max(dx, dy));
                ++hits[static_cast<std::size_t>(along)];
            }
            for (int h : hits) EXPECT_EQ(h, 1);
        }
    }
}

TEST(Turtle, LinesAreClippedToTheView) {
    Rig r;
    // The view spans x 102..106. R10 from 100 is set only inside it, and D30 runs down x 110,
    // outside the view, drawing nothing.
    r.d.set_view(102, 50, 106, 150);
    r.d.plot(100, 100, 0);
    run_turtle(r.d, "R10D30");
    EXPECT_EQ(lit(r.d), row(102, 106, 100));
    // Clipping limits pixels, not the pen: it still ends at 110,130, since D30 moves a full 30
    // pixels.
    EXPECT_EQ(pen_pixel(r.d), (Point{110, 130}));

    // From off the screen to the left and above: only the part on it is set.
    r.d.reset_view();
    r.d.clear_view();
    // F5 from -5,-3 runs diagonally to 0,2, and only its last pixel is on the screen. R2 then sets
    // 1,2 and 2,2.
    r.d.plot(-5, -3, 0);
    run_turtle(r.d, "F5R2");
    EXPECT_EQ(lit(r.d), (std::vector<Point>{{0, 2}, {1, 2}, {2, 2}}));
    EXPECT_EQ(pen_pixel(r.d), (Point{2, 2}));
}

TEST(Turtle, BadStringsAreRefusedBeforeAnythingChanges) {
    const char* bad[] = {
        "X5",
        "R5;",
        "N",
        "M10,10",
        "T90",
        "TB90",
        "TA",
        "TA361",
        "TA-361",
        "TA9999",
        "C16",
        "C-1",
        "C",
        "C+",
        "R-",
        "R+",
        "5R",
        "R99999",
        "R3T",
        "\x80",
        "R10X",
        "TA45R10@",
        "R9999R9999R9999R9999",  // the last leaves the 16-bit plane
    };
    // The last string takes x to 100 + 4 * 9999 = 40096, beyond 32767.
    for (const char* commands : bad) {
        SCOPED_TRACE(commands);
        Rig r;
        run_turtle(r.d, "TA30C3");
        const Pen before = r.d.pen();
        EXPECT_EQ(error_of([&] { run_turtle(r.d, commands); }), ErrorNumber::illegal_function_call);
        // TA30C3 runs first, so the checks also show that a refused string resets neither angle
        // nor colour. With no pixel lit, even the valid R10 in R10X never drew.
        EXPECT_EQ(lit(r.d), std::vector<Point>{});
        EXPECT_EQ(r.d.pen().x, before.x);
        EXPECT_EQ(r.d.pen().y, before.y);
        EXPECT_EQ(r.d.pen().angle, 30);
        EXPECT_EQ(r.d.pen().colour, 3);
    }
}

TEST(Turtle, AnyStringRunsOrIsRefusedWithError5) {
    // Strings of the language's own characters and some others, from pens
    // anywhere on the 16-bit plane: nothing but error 5 may come out.
    using namespace std::string_literals;
    // The s suffix keeps the embedded NUL, where a plain literal would end the string there.
    const std::string alphabet = "UDLRETFGHBCAudlretfghbca+-+-0123456789999 \t;,*xM\0\xff"s;
    // A fixed seed gives the same 3000 strings on every run.
    std::mt19937 random(1234);
    int refused = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        std::string commands;
        const auto length = random() % 24;
        for (unsigned i = 0; i < length; ++i) commands += alphabet[random() % alphabet.size()];
        // x anywhere in -32768..32767 and y in -100..299, so many pens start off the screen or
        // near the plane's edges.
        Rig r(static_cast<int>(random() % 65536) - 32768, static_cast<int>(random() % 400) - 100);
        const auto error = error_of([&] { run_turtle(r.d, commands); });
        ASSERT_TRUE(!error || error == ErrorNumber::illegal_function_call)
            << ::testing::PrintToString(error) << " for \"" << commands << '"';
        refused += error == ErrorNumber::illegal_function_call;
    }
    // Both bounds must hold, so the trials include strings that run as well as strings that are
    // refused.
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, 3000);
}

}  // namespace
}  // namespace vorpel
