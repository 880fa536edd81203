// A game end to end through the runner, on small levels made for each case:
// the intro and the prompt, turning, walls, items, doors, arrows, the gate,
// deaths, power items, clearing a level, game over and the hall of fame,
// F8, and a custom level file.

#include <gtest/gtest.h>

#include "level_fixture.h"
#include "runner_fixture.h"

namespace vorpel {
namespace {

using testing::json_field;
using testing::json_int;
using testing::json_ints;
using testing::TestLevel;

// From the menu into the first frame of a game: the intro lasts 28 ticks,
// then the prompt waits for a key.
const std::string START = "wait 2\nkey 1\nwait 32\nkey x\nwait 1\n";

class Game : public ::testing::Test {
protected:
    testing::RunnerDir dir{"game"};
    void SetUp() override { dir.copy_data("default.pcx"); }
    void levels(const std::vector<TestLevel>& l, const std::string& name = "default.txt") {
        dir.write(name, testing::level_file(l));
    }
    std::string dump(const std::string& name) { return dir.read(name); }
    int maze(const std::string& json, int col, int row) {
        const auto m = json_ints(json, "maze");
        return m.size() == 35 * 31 ? m[static_cast<std::size_t>(col * 31 + row)] : -99999;
    }
};

// Player frame x (or y) of a cell.
int at_cell(int c) { return 16 * c - 24; }

TEST_F(Game, StartsWithTheIntroThenTheReadyPrompt) {
    TestLevel l;
    l.title = "FIRST";
    l.bonus_lives = 2;
    l.rows = {"################################", "#    R                         #",
              "################################"};
    levels({l});
    ASSERT_EQ(dir.run("wait 2\nkey 1\nwait 5\ndump intro\nwait 30\ndump ready\nkey x\nwait 3\ndump play\n"), 0)
        << dir.read("stderr.txt");
    const std::string intro = dump("intro"), ready = dump("ready"), play = dump("play");
    EXPECT_EQ(json_field(intro, "entry"), "\"start_level\"");
    EXPECT_EQ(json_int(intro, "lives"), 5) << "3 and the level's 2 bonus lives";
    EXPECT_EQ(json_int(intro, "score"), 0);
    EXPECT_EQ(json_field(intro, "level_title"), "\"FIRST\"");
    EXPECT_EQ(json_field(ready, "entry"), "\"run_frame\"");
    EXPECT_EQ(json_ints(ready, "palette")[0], 2) << "the floor shows green from the first frame";
    EXPECT_EQ(json_int(ready, "player_x"), at_cell(6) + 4) << "the first frame moved one step, then the prompt waits";
    EXPECT_GT(json_int(play, "player_x"), at_cell(6) + 4);
}

TEST_F(Game, TurnsAtTheFirstOpeningAndStopsAtAWall) {
    TestLevel l;
    l.rows = {"################################", "##########  ####################",
              "##########  ####################", "#    R       ###################",
              "################################"};
    levels({l});
    // Up is wished at once; the first opening upwards is at column 11.
    ASSERT_EQ(dir.run(START + "key UP\nwait 60\ndump turned\n"), 0) << dir.read("stderr.txt");
    const std::string s = dump("turned");
    EXPECT_EQ(json_int(s, "player_x"), at_cell(11));
    EXPECT_EQ(json_int(s, "player_y"), at_cell(6)) << "stopped at the wall at row 5";
    EXPECT_EQ(json_int(s, "player_dy"), -4) << "facing the wall";
}

TEST_F(Game, ItemsScoreAndTheScoreRollsUp) {
    TestLevel l;
    l.rows = {"################################", "#  R..........................##",
              "################################"};
    levels({l});
    ASSERT_EQ(dir.run(START + "wait 16\ndump a\nwait 260\ndump b\n"), 0);
    const std::string a = dump("a"), b = dump("b");
    EXPECT_EQ(json_int(a, "score") % 8, 0);
    EXPECT_GT(json_int(a, "score"), json_int(a, "shown_score")) << "the shown score rolls up one point a frame";
    EXPECT_EQ(json_int(b, "items_left") + json_int(b, "score") / 8, 27) << "26 in the corridor and the one walled in";
    EXPECT_EQ(json_int(b, "shown_score"), json_int(b, "score"));
}

TEST_F(Game, ADoorCrossedFromItsOpenSideClosesThatSide) {
    TestLevel l;
    // A ring: the row wraps around the seam, with a door passable from the left.
    l.rows = {"################################", "    R         []                 ",
              "################################"};
    levels({l});
    ASSERT_EQ(dir.run(START + "wait 60\ndump crossed\nwait 200\ndump back\n"), 0) << dir.read("stderr.txt");
    const std::string crossed = dump("crossed"), back = dump("back");
    EXPECT_EQ(maze(crossed, 15, 6), 99);
    EXPECT_EQ(maze(crossed, 16, 6), -6);
    EXPECT_GT(json_int(crossed, "player_x"), at_cell(16));
    // Round the ring the player meets the door again from the left: closed.
    EXPECT_EQ(json_int(back, "player_x"), at_cell(14));
    EXPECT_EQ(json_int(back, "player_dx"), 4);
}

TEST_F(Game, AnArrowPushesThePlayer) {
    TestLevel l;
    l.rows = {"################################", "#  R  v                        #",
              "######### #######################", "#########                      #",
              "################################"};
    levels({l});
    ASSERT_EQ(dir.run(START + "wait 40\ndump pushed\n"), 0);
    const std::string s = dump("pushed");
    EXPECT_EQ(maze(s, 7, 6), 0) << "the arrow was taken";
    EXPECT_EQ(json_int(s, "score"), 8);
    // The push leaves the wish pointing down: the player turns down at the
    // first opening and stands at the wall below, facing it.
    EXPECT_EQ(json_int(s, "player_x"), at_cell(10));
    EXPECT_EQ(json_int(s, "player_y"), at_cell(8));
    EXPECT_EQ(json_int(s, "player_dy"), 4);
}

TEST_F(Game, TheGateFlipsEvery76Frames) {
    TestLevel l;
    l.rows = {"################################", "#  R                           #",
              "##########G#####################", "##########H#####################",
              "################################"};
    levels({l});
    ASSERT_EQ(dir.run(START + "wait 10\ndump a\nwait 76\ndump b\nwait 76\ndump c\n"), 0);
    const std::string a = dump("a"), b = dump("b"), c = dump("c");
    EXPECT_EQ(json_int(a, "gate_col"), 11);
    EXPECT_EQ(json_int(a, "gate_ticks"), json_int(b, "gate_ticks"));
    EXPECT_NE(maze(a, 11, 7), maze(b, 11, 7));
    EXPECT_EQ(maze(a, 11, 7), maze(c, 11, 7));
}

TEST_F(Game, AChaserKillsAndTheNextLifeStartsOneStepBackWithTheActorsAtHome) {
    TestLevel l;
    l.chasers = 1;
    l.rows = {"################################", "#  R               H       #####",
              "################################"};
    levels({l});
    constexpr int FRAMES = 150;
    std::string script = START;
    for (int i = 0; i < FRAMES; ++i) script += "wait 1\ndump f" + std::to_string(i) + "\n";
    ASSERT_EQ(dir.run(script), 0) << dir.read("stderr.txt");
    auto frame = [&](int i) { return dump("f" + std::to_string(i)); };
    int touched = -1;
    for (int i = 0; i < FRAMES && touched < 0; ++i)
        if (json_field(frame(i), "player_life") == "0") touched = i;
    ASSERT_GE(touched, 0) << "the chaser reached the player";
    const std::string death = frame(touched);
    // The next life's prompt waits after its first frame.
    const std::string s = frame(FRAMES - 1);
    EXPECT_EQ(json_int(s, "lives"), 2);
    EXPECT_EQ(json_field(s, "entry"), "\"run_frame\"");
    EXPECT_EQ(json_int(s, "player_dx"), json_int(death, "player_dx")) << "the same direction";
    EXPECT_EQ(json_int(s, "player_x") - json_int(s, "player_dx"), json_int(death, "player_last_x"))
        << "the life starts where the player stood before its last step";
    // One frame on, the chaser has made one step from home.
    EXPECT_LE(std::abs(json_ints(s, "actor_x")[0] - json_int(s, "enemy_home_x")), 4);
    EXPECT_EQ(json_ints(s, "actor_y")[0], json_int(s, "enemy_home_y"));
}

TEST_F(Game, APowerItemLetsThePlayerEatAChaser) {
    TestLevel l;
    l.chasers = 1;
    l.power = 500;
    l.rows = {"################################", "#  Ro              H       #####",
              "################################"};
    levels({l});
    ASSERT_EQ(dir.run(START + "wait 8\ndump power\nwait 150\ndump eaten\n"), 0) << dir.read("stderr.txt");
    EXPECT_EQ(json_int(dump("power"), "chaser_speed"), 2);
    const std::string s = dump("eaten");
    EXPECT_EQ(json_int(s, "lives"), 3) << "no life lost";
    EXPECT_EQ(json_int(s, "score") % 60, 0);
    EXPECT_GE(json_int(s, "score"), 60);
}

TEST_F(Game, AnEatenChaserGives60AndItsMarkerCountsDown) {
    TestLevel l;
    l.chasers = 1;
    l.power = 500;
    l.rows = {"################################", "#  Ro    H                 #####",
              "################################"};
    levels({l});
    // Dump every frame for a while and watch the marker count down.
    constexpr int FRAMES = 150;
    std::string script = START;
    for (int i = 0; i < FRAMES; ++i) script += "wait 1\ndump f" + std::to_string(i) + "\n";
    ASSERT_EQ(dir.run(script), 0);
    auto frame = [&](int i) { return dump("f" + std::to_string(i)); };
    int first = -1;
    for (int i = 0; i < FRAMES && first < 0; ++i)
        if (json_int(frame(i), "score") == 60) first = i;
    ASSERT_GE(first, 0) << "the chaser was eaten";
    // Set to 13 when eaten and counted down as the frame draws it.
    EXPECT_EQ(json_ints(frame(first), "eaten_timer")[0], 12);
    int counted = 0;
    for (int k = 1; k <= 12 && first + k < FRAMES && json_int(frame(first + k), "score") == 60; ++k, ++counted)
        EXPECT_EQ(json_ints(frame(first + k), "eaten_timer")[0], 12 - k);
    EXPECT_GE(counted, 3);
}

TEST_F(Game, TheLastItemEndsTheLevelAndTheNextIntroFollows) {
    TestLevel one, two;
    one.keep_going = false;
    one.rows = {"################################", "#  R ..   ######################",
                "################################"};
    two.title = "SECOND";
    two.rows = {"################################", "#  R ..........                #",
                "################################"};
    levels({one, two});
    ASSERT_EQ(dir.run(START + "wait 14\ndump next\n"), 0);
    const std::string s = dump("next");
    EXPECT_EQ(json_int(s, "level_index"), 1);
    EXPECT_EQ(json_field(s, "level_title"), "\"SECOND\"");
    EXPECT_EQ(json_field(s, "entry"), "\"start_level\"");
    EXPECT_EQ(json_int(s, "score"), 16);
}

// One life (3 lives less 3 bonus) against a chaser whose home, a dead end,
// lies just ahead: it comes straight at the player.
TestLevel deadly() {
    TestLevel l;
    l.bonus_lives = -3;
    l.chasers = 1;
    l.rows = {"################################", "#  R...H#########################",
              "################################"};
    return l;
}

TEST_F(Game, GameOverLeadsIntoTheHallOfFame) {
    levels({deadly()});
    ASSERT_EQ(
        dir.run(START +
                "wait 120\ndump over\nwait 60\ntype ace\nkey ENTER\nwait 3\ndump hall\nkey x\nwait 3\ndump menu\n"),
        0)
        << dir.read("stderr.txt");
    const std::string records = dir.read("records.txt");
    EXPECT_EQ(records.substr(14, 10), "ACE.......") << records;  // the name stands in columns 15..24
    EXPECT_EQ(json_field(dump("menu"), "entry"), "\"main_menu\"");
}

TEST_F(Game, F8LeavesTheGameFromAnywhere) {
    levels({deadly()});
    const struct {
        const char* where;
        std::string script;
    } cases[] = {
        {"in the intro", "wait 2\nkey 1\nwait 5\nkey F8\nwait 3\ndump out\n"},
        {"at the ready prompt", "wait 2\nkey 1\nwait 32\nkey F8\nwait 3\ndump out\n"},
        {"in play", START + "wait 5\nkey F8\nwait 3\ndump out\n"},
        {"at game over", START + "wait 40\ndump over\nkey F8\nwait 3\ndump out\n"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(dir.path("records.txt"));
        ASSERT_EQ(dir.run(c.script), 0) << c.where;
        EXPECT_EQ(json_field(dump("out"), "entry"), "\"main_menu\"") << c.where;
        EXPECT_FALSE(dir.exists("records.txt")) << c.where << ": no hall-of-fame entry";
    }
    EXPECT_EQ(json_field(dump("over"), "entry"), "\"start_life\"")
        << "the last case did press F8 on the game-over screen";
}

TEST_F(Game, ACustomLevelFileNeverEntersTheHallOfFame) {
    levels({deadly()}, "mine.txt");
    // The typed name comes upper-cased; the file is found whatever its case.
    ASSERT_EQ(dir.run("wait 2\nkey 2\nwait 2\ntype mine.txt\nkey ENTER\nwait 32\nkey x\nwait 150\ndump out\n"), 0)
        << dir.read("stderr.txt");
    const std::string s = dump("out");
    EXPECT_EQ(json_field(s, "entry"), "\"main_menu\"");
    EXPECT_EQ(json_field(s, "menu_choice"), "2");
    EXPECT_FALSE(dir.exists("records.txt"));
}

TEST_F(Game, ABrokenLevelFileIsRefusedWithAMessage) {
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"short", "1\r\n\"A\"\r\n\"B\"\r\n0,1,0,100\r\n11,11,11\r\n"},
        {"not a number", "1\r\n\"A\"\r\n\"B\"\r\n0,x,0,100\r\n"},
        {"bad cell",
         [] {
             TestLevel l;
             l.rows = {"####", "#R #"};
             std::string f = testing::level_file({l});
             const std::size_t at = f.find("-4");
             return f.replace(at, 2, "77");
         }()},
        {"too many actors",
         [] {
             TestLevel l;
             l.chasers = 20;
             l.roamers = 2;
             l.rows = {"####", "#R #"};
             return testing::level_file({l});
         }()},
    };
    for (const auto& c : cases) {
        dir.write("default.txt", c.file);
        ASSERT_EQ(dir.run("wait 2\nkey 1\nwait 5\ndump box\nkey x\nwait 3\ndump menu\n"), 0)
            << c.what << dir.read("stderr.txt");
        EXPECT_EQ(json_field(dump("menu"), "entry"), "\"main_menu\"") << c.what;
    }
}

}  // namespace
}  // namespace vorpel
