// The credits scroller over the headless machine: when characters come in,
// how they move along the path, the band they are drawn in, blanks, the key
// that ends it, and the texts it refuses.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "assets/builtin_tables.h"
#include "error_of.h"
#include "machine/machine.h"
#include "runner/headless/headless_platform.h"
#include "runtime/game_error.h"
#include "text/credits.h"

namespace vorpel {
namespace {

struct Rig {
    HeadlessPlatform platform;
    Machine machine{platform};
    int passes = 0;

    Rig() { machine.display.open_display(); }

    // Runs the scroller; `look` sees each pass at its waiting point, and a
    // key arrives after pass `last`.
    void run(const std::string& text, int last, const std::function<void(int)>& look = {}, float centre_y = 100) {
        platform.on_idle = [&] {
            ++passes;
            if (look) look(passes);
            if (passes == last) platform.type("x");
        };
        run_credits(machine, centre_y, text);
        platform.on_idle = nullptr;
    }
    const PagePixels& shown() const { return machine.display.page(1); }
};

bool blank(const PagePixels& page) {
    for (uint8_t v : page)
        if (v != 0) return false;
    return true;
}

PagePixels shown_at(const std::string& text, int pass) {
    Rig r;
    PagePixels page{};
    r.run(text, pass, [&](int k) {
        if (k == pass) page = r.shown();
    });
    return page;
}

TEST(Credits, CharactersComeInAtThe7thPassAndMoveOnePositionAPass) {
    // "W" fills its whole 12 x 16 box; turned, it stays within 13 pixels of
    // its path point. Character 1 starts at position 175, so at pass k it is
    // drawn at position 176 - k.
    Rig r;
    r.run("W", 176, [&](int k) {
        SCOPED_TRACE("pass " + std::to_string(k));
        if (k <= 6) {
            EXPECT_TRUE(blank(r.shown()));
            EXPECT_EQ(r.machine.display.pen().angle, 0);  // no string has run yet
            return;
        }
        const int p = 176 - k;
        const int table_angle = path_angle[p];
        EXPECT_EQ(r.machine.display.pen().angle, table_angle > 0 ? 360 - table_angle : -table_angle);
        const int cx = 2 * p - 8, cy = path_y[p] + 100;
        int seen = 0;
        for (int y = 0; y < SCREEN_H; ++y)
            for (int x = 0; x < SCREEN_W; ++x)
                if (r.machine.display.pixel(1, x, y) != 0) {
                    ++seen;
                    ASSERT_LE(std::abs(x - cx), 13) << x << "," << y;
                    ASSERT_LE(std::abs(y - cy), 13) << x << "," << y;
                }
        if (p == 169) {
            EXPECT_EQ(seen, 0);  // x = 330: wholly off the right edge
        } else if (cx < 312 && cx > 8) {
            EXPECT_GT(seen, 0);
        }
    });
    EXPECT_EQ(r.passes, 176);
}

TEST(Credits, EveryCharacterIsDrawnAroundItsPathPointAtEveryPosition) {
    // One character of each vector glyph goes the whole path alone: at pass k
    // it stands at position 176 - k. Wherever the wave turns it, its lines
    // stay within 18 pixels of its path point (the comma's tail reaches 14.2
    // units; turned and widened by the pixel aspect, 17.1 pixels), and only
    // the glyphs without lines (the blank) draw nothing.
    for (int glyph = 0; glyph <= 50; ++glyph) {
        int code = 0;
        while (code < 256 && glyph_of_char[code] != glyph) ++code;
        ASSERT_LT(code, 256) << "no character shows glyph " << glyph;
        SCOPED_TRACE("character " + std::to_string(code) + ", glyph " + std::to_string(glyph));
        Rig r;
        bool drawn = false;
        EXPECT_NO_THROW(r.run(std::string(1, static_cast<char>(code)), 176, [&](int k) {
            if (k < 7) return;
            const int p = 176 - k;
            const int cx = path_x[p], cy = path_y[p] + 100;
            const PagePixels& page = r.shown();
            for (int y = 65; y <= 135; ++y)
                for (int x = 0; x < SCREEN_W; ++x) {
                    const int v = page[static_cast<std::size_t>(y * SCREEN_W + x)];
                    if (v == 0) continue;
                    drawn = true;
                    ASSERT_EQ(v, 10) << x << "," << y << " at position " << p;
                    ASSERT_LE(std::hypot(x - cx, y - cy), 18.0) << x << "," << y << " at position " << p;
                }
        }));
        EXPECT_EQ(drawn, !vector_glyphs[glyph].empty());
    }
}

TEST(Credits, TheAngleGoesInNegated) {
    struct Case {
        int pass;
        int angle;  // as the pen holds it afterwards
    };
    // Passes 7, 8, 28 and 176 draw at positions 169 (-12), 168 (-9), 148 (51)
    // and 0 (57); after position 0 a lone character jumps back to 6.
    const Case cases[] = {{7, 12}, {8, 9}, {28, 309}, {176, 303}, {177, 360 - 39}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pass);
        Rig r;
        r.run("I", c.pass);
        EXPECT_EQ(r.machine.display.pen().angle, c.angle);
        EXPECT_EQ(r.machine.display.pen().colour, 10);
    }
}

TEST(Credits, ABlankTakesUpItsPlace) {
    // With the blank between them, character 3 is 12 positions behind
    // character 1: where a lone character was 12 passes before.
    const PagePixels both = shown_at("I I", 96);
    const PagePixels first = shown_at("I", 96);
    const PagePixels third = shown_at("I", 84);
    ASSERT_FALSE(blank(first));
    ASSERT_FALSE(blank(third));
    ASSERT_NE(first, third);
    for (std::size_t i = 0; i < both.size(); ++i) ASSERT_EQ(both[i], first[i] | third[i]) << i;
    for (const char* text : {" ", "i", "     "}) EXPECT_TRUE(blank(shown_at(text, 96))) << '"' << text << '"';
}

TEST(Credits, OnlyTheBandIsClearedAndDrawn) {
    Rig r;
    Display& d = r.machine.display;
    d.flood_fill(0, 0, 7, 7);  // the whole page 7: what the scroller must leave alone
    d.copy_page(0, 1);
    const std::string text = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789 #.:'/?(),-;@\\, ";
    bool drawn = false;
    r.run(text, 700, [&](int) {
        for (int y = 0; y < SCREEN_H; ++y)
            for (int x = 0; x < SCREEN_W; ++x) {
                const int v = d.pixel(1, x, y);
                if (y < 65 || y > 135)
                    ASSERT_EQ(v, 7) << x << "," << y;
                else
                    ASSERT_TRUE(v == 0 || v == 10) << x << "," << y;
                drawn = drawn || v == 10;
            }
    });
    EXPECT_TRUE(drawn);
    EXPECT_EQ(d.view().x1, 0);
    EXPECT_EQ(d.view().x2, 319);
    EXPECT_EQ(d.view().y1, 65);
    EXPECT_EQ(d.view().y2, 135);
}

TEST(Credits, TheBandIsRoundedHalfToEven) {
    struct Case {
        float centre;
        int top, bottom;
    };
    const Case cases[] = {{100.0f, 65, 135}, {99.5f, 64, 134}, {100.5f, 66, 136}, {60.25f, 25, 95}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.centre);
        Rig r;
        r.run("A", 1, {}, c.centre);
        EXPECT_EQ(r.machine.display.view().y1, c.top);
        EXPECT_EQ(r.machine.display.view().y2, c.bottom);
    }
}

TEST(Credits, AKeyEndsItBeforeTheNextPassAndIsUsedUp) {
    struct Case {
        const char* what;
        Key key;
        int at_pass;  // 0: waiting before the scroller starts
    };
    const Case cases[] = {
        {"a key that was waiting", key_of_char('x'), 0},
        {"a key during pass 3", key_of_char('x'), 3},
        {"an extended key", Key::up, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rig r;
        if (c.at_pass == 0) {
            r.platform.press(c.key);
            r.platform.type("y");
        }
        r.platform.on_idle = [&] {
            if (++r.passes == c.at_pass) {
                r.platform.press(c.key);
                r.platform.type("y");
            }
            ASSERT_LE(r.passes, c.at_pass);
        };
        run_credits(r.machine, 100, "HELLO, ");
        EXPECT_EQ(r.passes, c.at_pass);
        EXPECT_EQ(r.machine.poll_key(), "y");  // only the one key was taken
    }
}

TEST(Credits, TextsWithoutAPictureOrTooLongAreRefused) {
    const std::string bad[] = {std::string(95, 'A'), "A*B", "CURSOR \xB3"};
    for (const auto& text : bad) {
        SCOPED_TRACE(text.size());
        Rig r;
        r.machine.display.set_view(50, 0, 275, 199);
        EXPECT_EQ(testing::error_of([&] { run_credits(r.machine, 100, text); }), ErrorNumber::illegal_function_call);
        EXPECT_EQ(r.platform.idles(), 0);
        EXPECT_EQ(r.machine.display.view().x1, 50);  // untouched
        EXPECT_TRUE(blank(r.machine.display.page(0)));
    }
    Rig r;
    r.run(std::string(94, 'A'), 200);  // the longest text there is room for
    EXPECT_EQ(r.passes, 200);
}

}  // namespace
}  // namespace vorpel
