// The main menu and the screens around the game, end to end through the
// runner with the game's own sprite sheet.

#include <gtest/gtest.h>

#include "runner_fixture.h"
#include "screen_shot.h"

namespace vorpel {
namespace {

using testing::MENU_PALETTE;
using testing::Shot;

// Each test gets its own runner directory and copies the game's sprite sheet, default.pcx, into it
// in SetUp, before any script is run.
class Menu : public ::testing::Test {
protected:
    testing::RunnerDir dir{"menu"};
    void SetUp() override { dir.copy_data("default.pcx"); }
};

TEST_F(Menu, DrawsItsLinesWhereTheyBelong) {
    // The script drives the runner. Each step is a wait, a key, typed text, a screenshot or a
    // state dump. A nonzero status fails at once and shows the runner's error output.
    ASSERT_EQ(dir.run("wait 2\nshot menu.png\n"), 0) << dir.err();
    Shot shot(dir, "menu.png");
    // Every line starts at x = 92 and is padded with blanks to the 16 characters of the title. The
    // title sits 24 pixels above the first choice, and the choices are 16 apart.
    const struct {
        int x, y;
        const char* text;
    } lines[] = {
        {92, 40, "VORPEL GAME V1.2"}, {92, 64, "1...START GAME  "},  {92, 80, "2...LOAD CUSTOM "},
        {92, 96, "3...HALL OF FAME"}, {92, 112, "4...CREDITS     "}, {92, 128, "5...EXIT        "},
    };
    for (const auto& l : lines) EXPECT_TRUE(shot.shows_text(l.x, l.y, l.text, MENU_PALETTE)) << l.text;
    // Three sample pixels check the frame around the text: the black surround, the grey play
    // window, and the black left of the view.
    EXPECT_EQ(shot.at(60, 10), 0x000000u) << "the surround";
    EXPECT_EQ(shot.at(85, 25), 0xAAAAAAu) << "the play window";
    EXPECT_EQ(shot.at(20, 100), 0x000000u) << "left of the view";
}

TEST_F(Menu, KeysThatAreNoChoiceDoNothing) {
    // "6", "0", a letter, Enter and an arrow: still the menu, no choice made.
    ASSERT_EQ(dir.run("wait 2\nkey 6\nkey 0\nkey q\nkey ENTER\nkey UP\nkey F8\nwait 5\ndump state.json\n"), 0);
    // The entry is still main_menu and menu_choice is still 0, so none of the keys was taken as a
    // choice.
    const nlohmann::json json = dir.read_json("state.json");
    EXPECT_EQ(json.at("entry"), "main_menu");
    EXPECT_EQ(json.at("menu_choice"), 0);
}

TEST_F(Menu, CustomFileEscapeAndMissingFile) {
    // The first pass leaves the file prompt with ESC. The second enters a missing name, and the
    // error box stays up until any key.
    ASSERT_EQ(dir.run("wait 2\nkey 2\nwait 2\ntype abc\nkey ESC\nwait 2\ndump esc.json\n"
                      "key 2\nwait 2\ntype nothere.txt\nkey ENTER\nwait 3\nshot error.png\nkey x\nwait 3\ndump "
                      "after.json\nshot menu.png\n"),
              0)
        << dir.err();
    EXPECT_EQ(dir.read_json("esc.json").at("entry"), "main_menu");
    // ESC and the failed load both keep the level file at default.txt.
    EXPECT_EQ(dir.read_json("esc.json").at("level_file"), "default.txt");
    Shot error(dir, "error.png");
    // "ERROR 53:FILE NOT FOUND" (23 characters): half-width 11.5, drawn at x = 156 - 92.
    EXPECT_TRUE(error.shows_text(64, 104, "ERROR 53:FILE NOT FOUND", MENU_PALETTE));
    EXPECT_EQ(dir.read_json("after.json").at("entry"), "main_menu");
    EXPECT_EQ(dir.read_json("after.json").at("level_file"), "default.txt");
    EXPECT_TRUE(Shot(dir, "menu.png").shows_text(92, 40, "VORPEL GAME V1.2", MENU_PALETTE));
}

TEST_F(Menu, HallOfFameOnAFreshDirectoryWritesFiveLines) {
    ASSERT_EQ(dir.run("wait 2\nkey 3\nwait 3\nshot hof.png\nkey x\nwait 2\ndump after.json\n"), 0);
    const std::string records = dir.read("records.txt");
    // std::string(5, ' ').replace(0, 5, "") is the empty string, so the expected file is exactly
    // the five placeholder lines, each ending in CR LF.
    EXPECT_EQ(
        records, std::string(5, ' ').replace(0, 5, "") + [] {
            std::string five;
            for (int i = 0; i < 5; ++i) five += " 0            ..........\r\n";
            return five;
        }());
    Shot hof(dir, "hof.png");
    EXPECT_TRUE(hof.shows_text(105, 40, "HALL OF FAME", MENU_PALETTE));
    EXPECT_TRUE(hof.shows_text(90, 164, "PRESS ANY KEY...", MENU_PALETTE));
    EXPECT_EQ(dir.read_json("after.json").at("entry"), "main_menu");
}

TEST_F(Menu, CreditsRunUntilAKey) {
    // The wait of 60 lets the scroller draw before the shot is taken.
    ASSERT_EQ(dir.run("wait 2\nkey 4\nwait 60\nshot credits.png\nkey x\nwait 2\ndump after.json\n"), 0);
    // The scroller draws green (attribute 10) letters in the band only.
    Shot shot(dir, "credits.png");
    // Each of the 320 x 200 pixels in 0x55FF55 is counted as inside the band (y 65 to 135) or
    // outside it. More than 20 must be inside and none outside.
    int green = 0, outside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (shot.at(x, y) == 0x55FF55u) (y >= 65 && y <= 135 ? green : outside)++;
    EXPECT_GT(green, 20);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(dir.read_json("after.json").at("entry"), "main_menu");
}

TEST_F(Menu, ExitSaysGoodbyeAndEndsWithStatusZero) {
    // The run must end with status 0 even though the script goes on to wait after the goodbye box
    // is closed.
    EXPECT_EQ(dir.run("wait 2\nkey 5\nwait 2\nshot bye.png\nkey x\nwait 100\n"), 0);
    EXPECT_TRUE(Shot(dir, "bye.png").shows_text(96, 104, "HAVE A NICE DAY", MENU_PALETTE));
    EXPECT_NE(dir.out().find("VORPEL"), std::string::npos);
}

}  // namespace
}  // namespace vorpel
