// The message box: a panel centred on x = 163.5 whose width follows the
// text, lines cut every 24 characters, and the key that closes it.

#include <gtest/gtest.h>

#include "text/panel.h"
#include "text_screen.h"

namespace vorpel {
namespace {

using testing::glyphs_at;
using testing::glyphs_of;
using testing::KeyFeed;
using testing::marked_banks;
using testing::typed;

// The box of the panel: the bounding rectangle of its tiles (attribute 2 in
// the marked banks, on a page of 0).
struct Box {
    int x1 = 999, y1 = 999, x2 = -1, y2 = -1;
};
Box panel_box(const PagePixels& page) {
    Box b;
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x)
            if (page[static_cast<std::size_t>(y * SCREEN_W + x)] == 2) {
                b.x1 = std::min(b.x1, x);
                b.y1 = std::min(b.y1, y);
                b.x2 = std::max(b.x2, x);
                b.y2 = std::max(b.y2, y);
            }
    return b;
}

TEST(MessageBox, PanelAndLinesFollowTheText) {
    struct Case {
        std::string text;
        Box panel;
        std::vector<std::pair<int, std::string>> lines;  // (y, text) from x = first_x
        int first_x;
    };
    const Case cases[] = {
        {"", {152, 88, 175, 127}, {}, 0},
        {"HAVE A NICE DAY", {92, 88, 235, 127}, {{104, "HAVE A NICE DAY"}}, 104},
        {"ERROR 75:PATH/FILE ACCESS ERROR",
         {56, 88, 271, 135},
         {{104, "ERROR 75:PATH/FILE ACCES"}, {113, "S ERROR"}},
         68},
        {"SEVERAL ERROR 62:CANNOT CONTINUE",
         {56, 88, 271, 135},
         {{104, "SEVERAL ERROR 62:CANNOT "}, {113, "CONTINUE"}},
         68},
    };
    for (const Case& c : cases) {
        KeyFeed feed(typed("k"));
        const std::string key = show_message(feed.machine, marked_banks(), c.text);
        EXPECT_EQ(key, "k") << c.text;
        ASSERT_FALSE(feed.shown.empty());
        const PagePixels& page = feed.shown.front();
        // The glyph cells sit on the panel's interior, so they are not part
        // of the tile colour; the box is the panel's outer edge.
        const Box b = panel_box(page);
        EXPECT_EQ(b.x1, c.panel.x1) << c.text;
        EXPECT_EQ(b.y1, c.panel.y1) << c.text;
        EXPECT_EQ(b.x2, c.panel.x2) << c.text;
        EXPECT_EQ(b.y2, c.panel.y2) << c.text;
        for (const auto& [y, line] : c.lines)
            EXPECT_EQ(glyphs_at(page, c.first_x, y, static_cast<int>(line.size())), glyphs_of(line))
                << c.text << " at y " << y;
    }
}

TEST(MessageBox, AKeyAlreadyWaitingClosesItAtOnce) {
    KeyFeed feed;
    feed.platform.type("q");
    EXPECT_EQ(show_message(feed.machine, marked_banks(), "HELLO"), "q");
    EXPECT_TRUE(feed.shown.empty()) << "no wait at all";
}

TEST(MessageBox, DrawsOverThePictureOnView) {
    KeyFeed feed(typed("k"));
    Display& d = feed.machine.display;
    d.plot(10, 10, 9);
    d.copy_page(0, 1);  // on view: the dot
    d.plot(20, 20, 9);  // on page 0 only
    show_message(feed.machine, marked_banks(), "HI");
    EXPECT_EQ(d.pixel(1, 10, 10), 9);
    EXPECT_EQ(d.pixel(1, 20, 20), 0) << "page 0's own drawing is replaced by the picture on view";
}

}  // namespace
}  // namespace vorpel
