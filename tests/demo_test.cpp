// The attract demo in process: started by the idle menu, played from
// "demo.txt", ended by a key or by its sixth block, a missing or damaged
// recording, and the committed recording itself.

#include <gtest/gtest.h>

#include <fstream>

#include "session_fixture.h"
#include "tools/demo/demo_check.h"

namespace vorpel {
namespace {

// The menu's timer fires after 5 seconds: 92 ticks of waiting.
const std::string IDLE = "wait 95\n";

class Demo : public ::testing::Test {
protected:
    testing::GameRun run{{"default.pcx", "default.txt", "demo.txt"}};
    const GameState& state(const std::string& name) { return run.look(name).state; }
};

TEST_F(Demo, StartsFromTheIdleMenuWithTheFirstLevel) {
    ASSERT_EQ(run.play("wait 90\ndump before\nwait 5\ndump intro\n"), 0);
    EXPECT_EQ(state("before").entry, Entry::main_menu);
    EXPECT_EQ(state("before").demo_mode, 0);
    const GameState& s = state("intro");
    EXPECT_EQ(s.entry, Entry::start_level);
    EXPECT_EQ(s.demo_mode, 1);
    EXPECT_EQ(s.menu_choice, 1);
    EXPECT_EQ(s.level_index, 0);
    EXPECT_EQ(s.level_file, "default.txt");
}

TEST_F(Demo, TheCaptionBlinksOnOddMoves) {
    std::string script = IDLE + "wait 30\n";
    for (int i = 0; i < 10; ++i) script += "wait 1\ndump f" + std::to_string(i) + "\n";
    ASSERT_EQ(run.play(script), 0);
    int checked = 0;
    for (int i = 0; i < 10; ++i) {
        const testing::Look& look = run.look("f" + std::to_string(i));
        const int step = look.state.demo_step;
        if (look.state.entry != Entry::run_frame || step < 2) continue;
        // The frame that used move step - 1 drew the caption when that index was odd.
        const bool odd_move = (step - 1) % 2 == 1;
        EXPECT_EQ(look.shows_text(190, 170, "DEMO"), odd_move) << "move " << step - 1;
        ++checked;
    }
    EXPECT_GE(checked, 6);
}

TEST_F(Demo, AnyKeyEndsItAndSelectsNothing) {
    const struct {
        const char* what;
        std::string script;
        Entry at;  // where the key comes
    } cases[] = {
        {"an arrow in the intro", IDLE + "wait 5\ndump at\nkey UP\nwait 3\ndump out\nwait 20\ndump later\n",
         Entry::start_level},
        {"F8 in play", IDLE + "wait 60\ndump at\nkey F8\nwait 3\ndump out\nwait 20\ndump later\n", Entry::run_frame},
        {"a digit in play", IDLE + "wait 60\ndump at\nkey 1\nwait 3\ndump out\nwait 20\ndump later\n",
         Entry::run_frame},
        {"a letter in play", IDLE + "wait 90\ndump at\nkey z\nwait 3\ndump out\nwait 20\ndump later\n",
         Entry::run_frame},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(run.play(c.script), 0) << c.what;
        EXPECT_EQ(state("at").entry, c.at) << c.what;
        EXPECT_EQ(state("at").demo_mode, 1) << c.what;
        for (const char* f : {"out", "later"}) {
            EXPECT_EQ(state(f).entry, Entry::main_menu) << c.what << " " << f;
            EXPECT_EQ(state(f).demo_mode, 0) << c.what << " " << f;
        }
    }
}

TEST_F(Demo, EndsByItselfAfterTheSixthBlockAndComesBackLater) {
    // Six blocks of 300 moves with their intros and any lost lives: well under 2,600 ticks.
    std::string script = IDLE;
    for (int i = 0; i < 26; ++i) script += "wait 100\ndump t" + std::to_string(i) + "\n";
    ASSERT_EQ(run.play(script), 0);
    int ended = -1;
    for (int i = 0; i < 26 && ended < 0; ++i)
        if (state("t" + std::to_string(i)).entry == Entry::main_menu) ended = i;
    ASSERT_GE(ended, 0) << "the demo came back to the menu";
    const GameState& s = state("t" + std::to_string(ended));
    EXPECT_EQ(s.level_index, 6) << "after six blocks";
    EXPECT_EQ(s.demo_mode, 0);
    bool again = false;
    for (int i = ended + 1; i < 26; ++i) again = again || state("t" + std::to_string(i)).demo_mode == 1;
    EXPECT_TRUE(again) << "left alone, the menu starts the demo again";
}

TEST_F(Demo, AMissingRecordingIsReportedAndTheTimerComesBack) {
    std::filesystem::remove(run.path("demo.txt"));
    // The message stays up however long it waits: the timer does not fire under it.
    ASSERT_EQ(
        run.play(IDLE + "dump first\nwait 300\ndump box\nkey x\n" + IDLE + "dump second\nkey x\nwait 3\ndump menu\n"),
        0);
    for (const char* look : {"first", "box", "second"})
        EXPECT_EQ(run.look(look).message(), "ERROR 53:FILE NOT FOUND") << look;
    EXPECT_EQ(state("menu").entry, Entry::main_menu);
    EXPECT_EQ(state("menu").demo_mode, 0);
}

// The values of the committed recording, which plays all six blocks.
std::vector<std::string> full_recording() {
    std::ifstream in(std::string(VORPEL_SOURCE_DIR) + "/data/demo.txt", std::ios::binary);
    std::vector<std::string> values;
    std::string value;
    for (char c; in.get(c);) {
        if (c == ',' || c == '\r' || c == '\n') {
            if (!value.empty()) values.push_back(value);
            value.clear();
        } else {
            value += c;
        }
    }
    EXPECT_EQ(values.size(), 1800u);
    return values;
}

// Written back as the recording tool writes it: 20 values a line.
std::string recording_text(const std::vector<std::string>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) text += values[i] + ((i + 1) % 20 == 0 ? "\r\n" : ",");
    return text;
}

TEST_F(Demo, ADamagedRecordingIsRefusedWithAMessage) {
    const struct {
        const char* what;
        int at;             // the value replaced
        const char* value;  // by this ("" cuts the recording off there)
        const char* message;
    } cases[] = {
        {"a word in the first block", 7, "x", "DEMO.TXT: DAMAGED"},
        {"a move of 41 in the first block", 299, "41", "DEMO.TXT: DAMAGED"},
        {"a move of 80 in the third block", 600 + 12, "80", "DEMO.TXT: DAMAGED"},
        {"a move of -3 in the fourth block", 900, "-3", "DEMO.TXT: DAMAGED"},
        {"a number too large in the second block", 300 + 150, "99999", "DEMO.TXT: DAMAGED"},
        {"a word in the fifth block", 1200 + 3, "up", "DEMO.TXT: DAMAGED"},
        {"a recording cut off in the sixth block", 1799, "", "DEMO.TXT: ENDS TOO EARLY"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> values = full_recording();
        if (*c.value == '\0')
            values.resize(static_cast<std::size_t>(c.at));
        else
            values[static_cast<std::size_t>(c.at)] = c.value;
        run.write("demo.txt", recording_text(values));
        // The sixth block is read well before 2,000 ticks; the message waits for a key.
        ASSERT_EQ(run.play(IDLE + "wait 2000\ndump box\nkey x\nwait 3\ndump menu\nwait 20\ndump later\n"), 0) << c.what;
        const int block = c.at / 300;
        EXPECT_EQ(run.look("box").message_words(), c.message) << c.what;
        EXPECT_EQ(state("box").level_index, block) << c.what << ": the blocks before were played";
        EXPECT_EQ(state("menu").entry, Entry::main_menu) << c.what;
        for (const char* f : {"menu", "later"}) {
            EXPECT_EQ(state(f).demo_mode, 0) << c.what << " " << f << ": the demo has ended";
            EXPECT_EQ(state(f).entry, Entry::main_menu) << c.what << " " << f;
        }
    }
}

// Recordings of valid moves that steer badly: a zero move wishes nothing and
// probes nothing (in column 1 its probe would lie outside the maze), so the
// player runs on; a block that runs out ends the demo with a message.
TEST_F(Demo, NoRecordingOfValidMovesEndsTheProgram) {
    const struct {
        const char* what;
        std::size_t moves;    // zero moves in the file
        const char* message;  // shown at the end, "" for none
        int last_level;       // the level index when the demo ends
    } cases[] = {
        {"1,800 zero moves", 1800, "", 6},
        {"zero moves whose third block is short", 750, "DEMO.TXT: ENDS TOO EARLY", 2},
    };
    for (const auto& c : cases) {
        run.write("demo.txt", recording_text(std::vector<std::string>(c.moves, "0")));
        std::string script = IDLE;
        for (int i = 0; i < 25; ++i) script += "wait 100\ndump t" + std::to_string(i) + "\n";
        // The script runs to its end: the program did not end on the way.
        ASSERT_EQ(run.play(script + "key x\nwait 3\ndump menu\n"), 0) << c.what;
        int ended = -1;
        for (int i = 0; i < 25 && ended < 0; ++i)
            if (state("t" + std::to_string(i)).demo_mode == 0) ended = i;
        ASSERT_GE(ended, 0) << c.what << ": the demo ended";
        const testing::Look& end = run.look("t" + std::to_string(ended));
        EXPECT_EQ(end.state.level_index, c.last_level) << c.what;
        EXPECT_EQ(end.message_words(), c.message) << c.what;
        EXPECT_EQ(state("menu").entry, Entry::main_menu) << c.what;
    }
}

// The committed recording on the committed levels: never a game over and
// never a level cleared before its block ends, over 200 fixed seeds.
// The 200 seeds come in slices of their own, so that the test runner plays
// them side by side.
constexpr int RECORDING_SEEDS = 200;
constexpr int RECORDING_SLICES = 8;

class Recording : public ::testing::TestWithParam<int> {};

TEST_P(Recording, SurvivesEverySeedWithoutClearingALevelEarly) {
    constexpr int per_slice = RECORDING_SEEDS / RECORDING_SLICES;
    const int first_seed = 1 + GetParam() * per_slice;
    const demo::Report r = demo::check_recording(std::string(VORPEL_SOURCE_DIR) + "/data", per_slice, first_seed);
    EXPECT_EQ(r.game_overs, 0) << "seeds from " << first_seed << ": " << r.text();
    EXPECT_EQ(r.cleared_early, 0) << "seeds from " << first_seed << ": " << r.text();
    EXPECT_EQ(r.incomplete, 0) << "seeds from " << first_seed << ": " << r.text();
}
INSTANTIATE_TEST_SUITE_P(Seeds, Recording, ::testing::Range(0, RECORDING_SLICES));
static_assert(RECORDING_SEEDS % RECORDING_SLICES == 0, "every seed is played");

}  // namespace
}  // namespace vorpel
