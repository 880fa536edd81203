// The attract demo: started by the idle menu, played from "demo.txt",
// ended by a key or by its sixth block, and the committed recording itself.

#include <gtest/gtest.h>

#include "level_fixture.h"
#include "runner_fixture.h"
#include "screen_shot.h"
#include "tools/demo/demo_check.h"

namespace vorpel {
namespace {

using testing::json_field;
using testing::json_int;
using testing::PLAY_PALETTE;
using testing::Shot;

// The menu's timer fires after 5 seconds: 92 ticks of waiting.
const std::string IDLE = "wait 95\n";

class Demo : public ::testing::Test {
protected:
    testing::RunnerDir dir{"demo"};
    void SetUp() override {
        for (const char* f : {"default.pcx", "default.txt", "demo.txt"}) dir.copy_data(f);
    }
    std::string dump(const std::string& name) { return dir.read(name); }
};

TEST_F(Demo, StartsFromTheIdleMenuWithTheFirstLevel) {
    ASSERT_EQ(dir.run("wait 90\ndump before\nwait 5\ndump intro\n"), 0) << dir.read("stderr.txt");
    EXPECT_EQ(json_field(dump("before"), "entry"), "\"main_menu\"");
    const std::string s = dump("intro");
    EXPECT_EQ(json_field(s, "entry"), "\"start_level\"");
    EXPECT_EQ(json_int(s, "demo_mode"), 1);
    EXPECT_EQ(json_int(s, "menu_choice"), 1);
    EXPECT_EQ(json_int(s, "level_index"), 0);
    EXPECT_EQ(json_field(s, "level_file"), "\"default.txt\"");
}

TEST_F(Demo, TheCaptionBlinksOnOddMoves) {
    std::string script = IDLE + "wait 30\n";
    for (int i = 0; i < 10; ++i)
        script += "wait 1\ndump f" + std::to_string(i) + "\nshot f" + std::to_string(i) + ".png\n";
    ASSERT_EQ(dir.run(script), 0) << dir.read("stderr.txt");
    int checked = 0;
    for (int i = 0; i < 10; ++i) {
        const std::string s = dump("f" + std::to_string(i));
        const int step = json_int(s, "demo_step");
        if (json_field(s, "entry") != "\"run_frame\"" || step < 2) continue;
        // The frame that used move step - 1 drew the caption when that index was odd.
        const bool odd_move = (step - 1) % 2 == 1;
        EXPECT_EQ(Shot(dir, "f" + std::to_string(i) + ".png").shows_text(190, 170, "DEMO", PLAY_PALETTE), odd_move)
            << "move " << step - 1;
        ++checked;
    }
    EXPECT_GE(checked, 6);
}

TEST_F(Demo, AnyKeyEndsItAndSelectsNothing) {
    const struct {
        const char* what;
        std::string script;
    } cases[] = {
        {"an arrow in the intro", IDLE + "wait 5\nkey UP\nwait 3\ndump out\nwait 20\ndump later\n"},
        {"F8 in play", IDLE + "wait 60\nkey F8\nwait 3\ndump out\nwait 20\ndump later\n"},
        {"a digit in play", IDLE + "wait 60\nkey 1\nwait 3\ndump out\nwait 20\ndump later\n"},
        {"a letter in play", IDLE + "wait 90\nkey z\nwait 3\ndump out\nwait 20\ndump later\n"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(dir.run(c.script), 0) << c.what << dir.read("stderr.txt");
        for (const char* f : {"out", "later"}) {
            const std::string s = dump(f);
            EXPECT_EQ(json_field(s, "entry"), "\"main_menu\"") << c.what << " " << f;
            EXPECT_EQ(json_int(s, "demo_mode"), 0) << c.what << " " << f;
        }
    }
}

TEST_F(Demo, EndsByItselfAfterTheSixthBlockAndComesBackLater) {
    // Six blocks of 300 moves with their intros and any lost lives: well under 2,600 ticks.
    std::string script = IDLE;
    for (int i = 0; i < 26; ++i) script += "wait 100\ndump t" + std::to_string(i) + "\n";
    ASSERT_EQ(dir.run(script), 0) << dir.read("stderr.txt");
    int ended = -1;
    for (int i = 0; i < 26 && ended < 0; ++i)
        if (json_field(dump("t" + std::to_string(i)), "entry") == "\"main_menu\"") ended = i;
    ASSERT_GE(ended, 0) << "the demo came back to the menu";
    const std::string s = dump("t" + std::to_string(ended));
    EXPECT_EQ(json_int(s, "level_index"), 6) << "after six blocks";
    EXPECT_EQ(json_int(s, "demo_mode"), 0);
    bool again = false;
    for (int i = ended + 1; i < 26; ++i) again = again || json_int(dump("t" + std::to_string(i)), "demo_mode") == 1;
    EXPECT_TRUE(again) << "left alone, the menu starts the demo again";
}

TEST_F(Demo, AMissingRecordingIsReportedAndTheTimerComesBack) {
    std::filesystem::remove(dir.path("demo.txt"));
    // The message stays up however long it waits: the timer does not fire under it.
    ASSERT_EQ(dir.run(IDLE + "shot first.png\nwait 300\ndump box\nkey x\n" + IDLE +
                      "shot second.png\nkey x\nwait 3\ndump menu\n"),
              0)
        << dir.read("stderr.txt");
    // "ERROR 53:FILE NOT FOUND": 23 characters, drawn at x = 156 - 92 over the menu.
    EXPECT_TRUE(Shot(dir, "first.png").shows_text(64, 104, "ERROR 53:FILE NOT FOUND", testing::MENU_PALETTE));
    EXPECT_TRUE(Shot(dir, "second.png").shows_text(64, 104, "ERROR 53:FILE NOT FOUND", testing::MENU_PALETTE));
    EXPECT_EQ(json_field(dump("menu"), "entry"), "\"main_menu\"");
}

TEST_F(Demo, ADamagedRecordingIsRefusedWithAMessage) {
    for (const std::string& bad :
         {std::string("40,40,x\r\n"), std::string("40,40,-4\r\n"), std::string("40,40,41\r\n")}) {
        dir.write("demo.txt", bad);
        ASSERT_EQ(dir.run(IDLE + "dump box\nkey x\nwait 3\ndump menu\n"), 0) << bad << dir.read("stderr.txt");
        EXPECT_EQ(json_field(dump("menu"), "entry"), "\"main_menu\"") << bad;
        EXPECT_EQ(json_int(dump("menu"), "demo_mode"), 0) << bad;
    }
}

// The committed recording on the committed levels: never a game over and
// never a level cleared before its block ends, over 200 fixed seeds.
TEST(Recording, SurvivesEverySeedWithoutClearingALevelEarly) {
    const demo::Report r = demo::check_recording(std::string(VORPEL_SOURCE_DIR) + "/data", 200, 1);
    EXPECT_EQ(r.game_overs, 0) << r.text();
    EXPECT_EQ(r.cleared_early, 0) << r.text();
    EXPECT_EQ(r.incomplete, 0) << r.text();
}

}  // namespace
}  // namespace vorpel
