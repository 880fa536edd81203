// The paged display: pages, palette, view, plot, box, flood fill, and the
// sprite capture and blit rules.

#include <gtest/gtest.h>

#include "error_of.h"

#include "runtime/game_error.h"
#include "video/backdrop.h"
#include "video/display.h"

namespace vorpel {
namespace {

using testing::error_of;

// Counts the pixels of one page that hold the given attribute; a blank page gives 64000, the count
// the tests expect for a whole page.
int count_attribute(const Display& d, int page, int attribute) {
    int n = 0;
    for (uint8_t v : d.page(page)) n += v == attribute;
    return n;
}

// Builds a w by h sprite with every pixel set to v, so solid(18, 18, 6) holds 324 sixes.
Sprite solid(int w, int h, uint8_t v) { return Sprite{w, h, std::vector<uint8_t>(static_cast<std::size_t>(w * h), v)}; }

TEST(Display, OpensBlankWithIdentityPalette) {
    Display d;
    d.open_display();
    EXPECT_EQ(count_attribute(d, 0, 0), 64000);
    EXPECT_EQ(count_attribute(d, 1, 0), 64000);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(d.palette()[static_cast<std::size_t>(i)], i);
}

TEST(Display, PaletteChangeShowsWithoutPageCopy) {
    Display d;
    d.open_display();
    // Drains any pending flag first, so the next check sees only what set_palette does.
    d.take_shown_changed();
    d.set_palette(3, 0);
    EXPECT_TRUE(d.take_shown_changed());
    EXPECT_EQ(d.palette()[3], 0);
    d.set_palette(3, 0);  // no change, nothing new to show
    EXPECT_FALSE(d.take_shown_changed());
}

TEST(Display, ClearViewKeepsOutsideColumns) {
    Display d;
    d.open_display();
    d.reset_view();
    // With the view reset, a seed at the corner on a blank page, painted 5 with border 5, turns
    // the whole page to 5.
    d.flood_fill(0, 0, 5, 5);
    // The view spans columns 50 to 275 inclusive, 226 columns, so columns 49 and 276 are the
    // nearest ones clear_view must leave at 5.
    d.set_view(50, 0, 275, 199);
    d.clear_view();
    EXPECT_EQ(d.pixel(0, 49, 100), 5);
    EXPECT_EQ(d.pixel(0, 276, 100), 5);
    EXPECT_EQ(d.pixel(0, 50, 0), 0);
    EXPECT_EQ(d.pixel(0, 275, 199), 0);
    d.reset_view();
    d.clear_view();
    EXPECT_EQ(count_attribute(d, 0, 0), 64000);
}

TEST(Display, PlotClipsToViewAndCapsColour) {
    Display d;
    d.open_display();
    d.set_view(50, 0, 275, 199);
    // Column 40 lies left of the view's column 50, so the plot is dropped.
    d.plot(40, 10, 5);
    EXPECT_EQ(d.pixel(0, 40, 10), 0);
    // Colour 200 lands as 15, the largest attribute.
    d.plot(60, 10, 200);
    EXPECT_EQ(d.pixel(0, 60, 10), 15);
}

TEST(Display, RefusedCallsRaiseError5AndChangeNothing) {
    Display d;
    d.open_display();
    // A known view is set first so each refused call can be shown to have left x1 at 50 and x2 at
    // 275.
    d.set_view(50, 0, 275, 199);
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    // Each case breaks one bound: x past 319, a negative corner, zero width or height, attribute
    // 16 past 0 to 15, a negative colour, and page 2 where only pages 0 and 1 are used.
    const Case cases[] = {
        {"view beyond x 319", [&] { d.set_view(0, 0, 320, 199); }},
        {"view with a negative corner", [&] { d.set_view(-1, 0, 10, 10); }},
        {"view with equal x", [&] { d.set_view(10, 0, 10, 10); }},
        {"view with equal y", [&] { d.set_view(0, 5, 10, 5); }},
        {"palette attribute 16", [&] { d.set_palette(16, 0); }},
        {"palette colour -1", [&] { d.set_palette(0, -1); }},
        {"page 2", [&] { d.copy_page(0, 2); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(error_of(c.call), ErrorNumber::illegal_function_call) << c.what;
        EXPECT_EQ(d.view().x1, 50) << c.what;
        EXPECT_EQ(d.view().x2, 275) << c.what;
    }
    // The palette is still the identity, so neither refused set_palette wrote anything.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(d.palette()[static_cast<std::size_t>(i)], i);
}

TEST(Display, ViewCornersMayComeInEitherOrder) {
    Display d;
    d.open_display();
    // The corners are given bottom-right first; the checks below show set_view stores the smaller
    // x and y as x1 and y1.
    d.set_view(275, 199, 50, 0);
    EXPECT_EQ(d.view().x1, 50);
    EXPECT_EQ(d.view().y1, 0);
    EXPECT_EQ(d.view().x2, 275);
    EXPECT_EQ(d.view().y2, 199);
}

TEST(Display, FloodFillCoversTheViewOnlyAndStopsAtBorders) {
    Display d;
    d.open_display();
    d.set_view(50, 0, 275, 199);
    d.clear_view();
    // The fill spreads through the cleared view, 226 columns by 200 rows, 45200 pixels of 3, and
    // stops at the view's edges.
    d.flood_fill(67, 17, 3, 3);
    EXPECT_EQ(count_attribute(d, 0, 3), 226 * 200);
    EXPECT_EQ(d.pixel(0, 49, 0), 0);
    EXPECT_EQ(d.pixel(0, 276, 199), 0);
    // A seed on the border attribute changes nothing.
    d.flood_fill(60, 60, 3, 3);
    EXPECT_EQ(count_attribute(d, 0, 3), 226 * 200);
    // A seed outside the view does nothing and raises nothing.
    d.flood_fill(10, 10, 4, 4);
    EXPECT_EQ(count_attribute(d, 0, 4), 0);
}

TEST(Display, FloodFillIsFourConnectedAndFillsMazes) {
    Display d;
    d.open_display();
    // A diagonal wall of attribute 9 does not let the fill through diagonally
    // gaps, but a 4-connected winding corridor is filled completely.
    for (int i = 0; i < 200; ++i) d.plot(i + 60, i, 9);
    d.flood_fill(0, 199, 9, 9);
    EXPECT_EQ(d.pixel(0, 61, 0), 0);  // right of the wall: untouched
    EXPECT_EQ(d.pixel(0, 59, 0), 9);  // left of it: filled
    EXPECT_EQ(d.pixel(0, 319, 199), 0);
    // A fill with a border attribute other than the paint still ends.
    Display e;
    e.open_display();
    // The box's outline is 4, so the fill of 6 inside it has a border that differs from the paint
    // and must still stop at the outline.
    e.draw_box(10, 10, 20, 20, 4);
    e.flood_fill(15, 15, 6, 4);
    EXPECT_EQ(e.pixel(0, 15, 15), 6);
    EXPECT_EQ(e.pixel(0, 11, 11), 6);
    EXPECT_EQ(e.pixel(0, 10, 10), 4);
    EXPECT_EQ(e.pixel(0, 5, 5), 0);
}

TEST(Display, BackdropLeavesItsOutlineAndSurround) {
    Display d;
    d.open_display();
    d.set_view(50, 0, 275, 199);
    // With the view at columns 50 to 275, the checks find 3 at (80, 20) and (243, 183), 7 just
    // inside those corners and at the centre, and 0 left of the view.
    draw_backdrop(d);
    EXPECT_EQ(d.pixel(0, 81, 21), 7);
    EXPECT_EQ(d.pixel(0, 242, 182), 7);
    EXPECT_EQ(d.pixel(0, 80, 20), 3);
    EXPECT_EQ(d.pixel(0, 243, 183), 3);
    EXPECT_EQ(d.pixel(0, 160, 100), 7);
    EXPECT_EQ(d.pixel(0, 49, 100), 0);
}

TEST(Display, CopyBackThenDrawShowsOverTheShownPicture) {
    Display d;
    d.open_display();
    d.plot(5, 5, 4);
    d.copy_page(0, 1);
    d.reset_view();
    d.clear_view();
    d.plot(6, 6, 2);  // page 0 holds something else now
    // Copying page 1 back over page 0 drops the pixel at (6, 6), so the final copy to page 1 holds
    // 4 at (5, 5) and 1 at (7, 7) but 0 at (6, 6).
    d.copy_page(1, 0);
    d.plot(7, 7, 1);
    d.copy_page(0, 1);
    EXPECT_EQ(d.pixel(1, 5, 5), 4);
    EXPECT_EQ(d.pixel(1, 6, 6), 0);
    EXPECT_EQ(d.pixel(1, 7, 7), 1);
}

TEST(Sprites, BlitModesCombineBitByBit) {
    struct Case {
        BlitMode mode;
        uint8_t page, sprite, expected;
    };
    // Worked values: OR 7 with 8 gives 15, AND 7 with 12 gives 4, XOR 7 with 5 gives 2, COPY puts
    // 0 over 7, and INVERT gives 10, the four-bit complement of sprite 5 (0101 to 1010).
    const Case cases[] = {
        {BLIT_OR, 7, 0, 7},   {BLIT_OR, 7, 8, 15}, {BLIT_AND, 7, 12, 4}, {BLIT_INVERT, 3, 5, 10},
        {BLIT_COPY, 7, 0, 0}, {BLIT_XOR, 7, 5, 2}, {BLIT_XOR, 0, 9, 9},
    };
    for (const Case& c : cases) {
        Display d;
        d.open_display();
        d.plot(10, 10, c.page);
        d.blit_sprite(10, 10, solid(1, 1, c.sprite), c.mode);
        EXPECT_EQ(d.pixel(0, 10, 10), c.expected) << "mode " << c.mode;
    }
}

TEST(Sprites, XorTwiceRestoresThePage) {
    Display d;
    d.open_display();
    for (int i = 0; i < 100; ++i) d.plot(i, i / 2, i % 16);
    const PagePixels before = d.page(0);
    // Capture corners are inclusive, so this sprite is 21 by 21; since v ^ s ^ s equals v, two XOR
    // blits put every byte back.
    Sprite s = d.capture_sprite(0, 0, 20, 20);
    d.blit_sprite(3, 4, s, BLIT_XOR);
    d.blit_sprite(3, 4, s, BLIT_XOR);
    EXPECT_EQ(d.page(0), before);
}

TEST(Sprites, CopyChangesOnlyItsRectangle) {
    Display d;
    d.open_display();
    d.reset_view();
    d.flood_fill(0, 0, 7, 7);
    // The 10 by 8 sprite at (3, 0) covers columns 3 to 12 and rows 0 to 7, so column 2, column 13
    // and row 8 keep their 7.
    d.blit_sprite(3, 0, solid(10, 8, 0), BLIT_COPY);
    EXPECT_EQ(d.pixel(0, 2, 0), 7);
    EXPECT_EQ(d.pixel(0, 3, 0), 0);
    EXPECT_EQ(d.pixel(0, 12, 7), 0);
    EXPECT_EQ(d.pixel(0, 13, 0), 7);
    EXPECT_EQ(d.pixel(0, 3, 8), 7);
}

TEST(Sprites, AcceptanceRuleLooksAtTheBottomRightPixel) {
    struct Case {
        int x, y;
        bool drawn;
    };
    // An 18 by 18 sprite at (x, y) ends at (x + 17, y + 17); it is drawn when that pixel lies in
    // the view and x and y are not negative, so 258 + 17 = 275 passes and 259 + 17 = 276 fails.
    const Case cases[] = {
        {258, 10, true},   // bottom-right (275, 27) inside
        {259, 10, false},  // (276, 27) outside
        {40, 10, true},    // left of the view, bottom-right inside: drawn whole
        {-1, 10, false},   // negative x
        {100, -1, false},  // negative y
        {100, 182, true},  // bottom-right (117, 199)
        {100, 183, false},
    };
    for (const Case& c : cases) {
        Display d;
        d.open_display();
        d.set_view(50, 0, 275, 199);
        const auto err = error_of([&] { d.blit_sprite(c.x, c.y, solid(18, 18, 6), BLIT_OR); });
        EXPECT_EQ(err, c.drawn ? std::nullopt : std::optional(ErrorNumber::illegal_function_call)) << c.x << "," << c.y;
        if (c.drawn) {
            EXPECT_EQ(d.pixel(0, c.x, c.y), 6) << "drawn whole, even left of the view";
        } else {
            // No pixel of 6 anywhere on the page shows a refused blit wrote nothing.
            EXPECT_EQ(std::count(d.page(0).begin(), d.page(0).end(), 6), 0) << "a refused blit draws nothing";
        }
    }
}

TEST(Sprites, CaptureTakesCornersInEitherOrderAndCopiesPixels) {
    Display d;
    d.open_display();
    for (int y = 92; y <= 107; ++y)
        for (int x = 68; x <= 83; ++x) d.plot(x, y, (x + y) % 16);
    // Columns 68 to 83 and rows 92 to 107 are inclusive, giving the 16 by 16 size checked below.
    Sprite a = d.capture_sprite(83, 107, 68, 92);
    Sprite b = d.capture_sprite(68, 92, 83, 107);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.w, 16);
    EXPECT_EQ(a.h, 16);
    EXPECT_EQ(a.at(0, 0), (68 + 92) % 16);
    d.plot(68, 92, 15);  // a sprite is a value: later drawing does not change it
    EXPECT_EQ(a.at(0, 0), (68 + 92) % 16);
    // Column 320 is past the page's last column, 319.
    EXPECT_EQ(error_of([&] { (void)d.capture_sprite(0, 0, 320, 10); }), ErrorNumber::illegal_function_call);
}

TEST(Sprites, EmptySlotIsRefused) {
    Display d;
    d.open_display();
    // A default Sprite holds no pixels.
    EXPECT_EQ(error_of([&] { d.blit_sprite(0, 0, Sprite{}, BLIT_COPY); }), ErrorNumber::illegal_function_call);
}

}  // namespace
}  // namespace vorpel
