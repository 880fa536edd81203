// A game end to end in process, on small levels made for each case:
// the intro and the prompt, turning, walls, items, doors, arrows, the gate,
// deaths, power items, clearing a level, game over and the hall of fame,
// F8, and a custom level file.

#include <gtest/gtest.h>

#include <future>
#include <latch>

#include "level_fixture.h"
#include "session_fixture.h"
#include "write_limit.h"

namespace vorpel {
namespace {

using testing::Look;
using testing::TestLevel;

// From the menu into the first frame of a game: the intro lasts 28 ticks,
// then the prompt waits for a key.
const std::string START = "wait 2\nkey 1\nwait 32\nkey x\nwait 1\n";

class Game : public ::testing::Test {
protected:
    testing::GameRun run;
    void levels(const std::vector<TestLevel>& l, const std::string& name = "default.txt") {
        run.write(name, testing::level_file(l));
    }
    const GameState& state(const std::string& name) { return run.look(name).state; }
};

// Player frame x (or y) of a cell.
int at_cell(int c) { return 16 * c - 24; }

TEST_F(Game, StartsWithTheIntroThenTheReadyPrompt) {
    TestLevel l;
    l.title = "FIRST";
    l.bonus_lives = 2;
    l.rows = {"################################", "#____R_________________________#",
              "################################"};
    levels({l});
    ASSERT_EQ(run.play("wait 2\nkey 1\nwait 5\ndump intro\nwait 30\ndump ready\nkey x\nwait 3\ndump play\n"), 0);
    const GameState &intro = state("intro"), &ready = state("ready"), &play = state("play");
    EXPECT_EQ(intro.entry, Entry::start_level);
    EXPECT_EQ(intro.lives, 5) << "3 and the level's 2 bonus lives";
    EXPECT_EQ(intro.score, 0);
    EXPECT_EQ(intro.level_title, "FIRST");
    EXPECT_TRUE(run.look("intro").shows_text(90 + (128 - 8 * 5) / 2, 100, "FIRST")) << "the title, centred";
    EXPECT_EQ(ready.entry, Entry::run_frame);
    EXPECT_EQ(run.look("ready").palette[0], 2) << "the floor shows green from the first frame";
    EXPECT_TRUE(run.look("ready").shows_text(114, 118, "  READY?  "));
    EXPECT_EQ(ready.player_x, at_cell(6) + 4) << "the first frame moved one step, then the prompt waits";
    EXPECT_GT(play.player_x, at_cell(6) + 4);
}

TEST_F(Game, TurnsAtTheFirstOpeningAndStopsAtAWall) {
    TestLevel l;
    l.rows = {"################################", "##########__####################",
              "##########__####################", "#____R_______###################",
              "################################"};
    levels({l});
    // Up is wished at once; the first opening upwards is at column 11.
    ASSERT_EQ(run.play(START + "key UP\nwait 60\ndump turned\n"), 0);
    const GameState& s = state("turned");
    EXPECT_EQ(s.player_x, at_cell(11));
    EXPECT_EQ(s.player_y, at_cell(6)) << "stopped at the wall at row 5";
    EXPECT_EQ(s.player_dy, -4) << "facing the wall";
}

TEST_F(Game, ItemsScoreAndTheScoreRollsUp) {
    TestLevel l;
    l.rows = {"################################", "#__R..........................##",
              "################################"};
    levels({l});
    ASSERT_EQ(run.play(START + "wait 16\ndump a\nwait 260\ndump b\n"), 0);
    const GameState &a = state("a"), &b = state("b");
    EXPECT_GT(a.score, 0);
    EXPECT_EQ(a.score % 8, 0);
    EXPECT_GT(a.score, a.shown_score) << "the shown score rolls up one point a frame";
    EXPECT_EQ(b.items_left + b.score / 8, 27) << "26 in the corridor and the one walled in";
    EXPECT_EQ(b.shown_score, b.score);
}

TEST_F(Game, ADoorCrossedFromItsOpenSideClosesThatSide) {
    TestLevel l;
    // A ring: the row wraps around the seam, with a door passable from the left.
    l.rows = {"################################", "____R_________))________________",
              "################################"};
    levels({l});
    ASSERT_EQ(run.play(START + "wait 60\ndump crossed\nwait 200\ndump back\n"), 0);
    const GameState &crossed = state("crossed"), &back = state("back");
    EXPECT_EQ(crossed.maze[15][6], 99);
    EXPECT_EQ(crossed.maze[16][6], -6);
    EXPECT_GT(crossed.player_x, at_cell(16));
    // Round the ring the player meets the door again from the left: closed.
    EXPECT_EQ(back.player_x, at_cell(14));
    EXPECT_EQ(back.player_dx, 4);
}

TEST_F(Game, AnArrowPushesThePlayer) {
    TestLevel l;
    l.rows = {"################################", "#__R__v________________________#",
              "#########_######################", "#########______________________#",
              "################################"};
    levels({l});
    ASSERT_EQ(run.play(START + "wait 40\ndump pushed\n"), 0);
    const GameState& s = state("pushed");
    EXPECT_EQ(s.maze[7][6], 0) << "the arrow was taken";
    EXPECT_EQ(s.score, 8);
    // The push leaves the wish pointing down: the player turns down at the
    // first opening and stands at the wall below, facing it.
    EXPECT_EQ(s.player_x, at_cell(10));
    EXPECT_EQ(s.player_y, at_cell(8));
    EXPECT_EQ(s.player_dy, 4);
}

TEST_F(Game, TheGateFlipsEvery76Frames) {
    TestLevel l;
    l.rows = {"################################", "#__R___________________________#",
              "##########=#####################", "##########H#####################",
              "################################"};
    levels({l});
    ASSERT_EQ(run.play(START + "wait 10\ndump a\nwait 76\ndump b\nwait 76\ndump c\n"), 0);
    const GameState &a = state("a"), &b = state("b"), &c = state("c");
    EXPECT_EQ(a.gate_col, 11);
    EXPECT_EQ(a.gate_ticks, b.gate_ticks);
    EXPECT_NE(a.maze[11][7], b.maze[11][7]);
    EXPECT_EQ(a.maze[11][7], c.maze[11][7]);
}

// A look at every frame of a stretch of play, after the start.
std::string every_frame(int frames) {
    std::string script = START;
    for (int i = 0; i < frames; ++i) script += "wait 1\ndump f" + std::to_string(i) + "\n";
    return script;
}

TEST_F(Game, AChaserKillsAndTheNextLifeStartsOneStepBackWithTheActorsAtHome) {
    TestLevel l;
    l.chasers = 1;
    l.rows = {"################################", "#__R_______________H_______#####",
              "################################"};
    levels({l});
    constexpr int FRAMES = 150;
    ASSERT_EQ(run.play(every_frame(FRAMES)), 0);
    auto frame = [&](int i) -> const GameState& { return state(std::string(1, 'f') += std::to_string(i)); };
    int touched = -1;
    for (int i = 0; i < FRAMES && touched < 0; ++i)
        if (!frame(i).player_life) touched = i;
    ASSERT_GE(touched, 0) << "the chaser reached the player";
    const GameState& death = frame(touched);
    // The next life's prompt waits after its first frame.
    const GameState& s = frame(FRAMES - 1);
    EXPECT_EQ(s.lives, 2);
    EXPECT_EQ(s.entry, Entry::run_frame);
    EXPECT_EQ(s.player_dx, death.player_dx) << "the same direction";
    EXPECT_EQ(s.player_x - s.player_dx, death.player_last_x)
        << "the life starts where the player stood before its last step";
    // One frame on, the chaser has made one step from home.
    EXPECT_LE(std::abs(s.actor_x[0] - s.enemy_home_x), 4);
    EXPECT_EQ(s.actor_y[0], s.enemy_home_y);
}

TEST_F(Game, APowerItemLetsThePlayerEatAChaser) {
    TestLevel l;
    l.chasers = 1;
    l.power = 500;
    l.rows = {"################################", "#__Ro______________H_______#####",
              "################################"};
    levels({l});
    ASSERT_EQ(run.play(START + "wait 8\ndump power\nwait 150\ndump eaten\n"), 0);
    EXPECT_EQ(state("power").chaser_speed, 2);
    const GameState& s = state("eaten");
    EXPECT_EQ(s.lives, 3) << "no life lost";
    EXPECT_EQ(s.score % 60, 0);
    EXPECT_GE(s.score, 60);
}

TEST_F(Game, AnEatenChaserGives60AndItsMarkerCountsDown) {
    TestLevel l;
    l.chasers = 1;
    l.power = 500;
    l.rows = {"################################", "#__Ro____H_________________#####",
              "################################"};
    levels({l});
    // A look at every frame for a while, watching the marker count down.
    constexpr int FRAMES = 150;
    ASSERT_EQ(run.play(every_frame(FRAMES)), 0);
    auto frame = [&](int i) -> const GameState& { return state(std::string(1, 'f') += std::to_string(i)); };
    int first = -1;
    for (int i = 0; i < FRAMES && first < 0; ++i)
        if (frame(i).score == 60) first = i;
    ASSERT_GE(first, 0) << "the chaser was eaten";
    // Set to 13 when eaten and counted down as the frame draws it.
    EXPECT_EQ(frame(first).eaten_timer[0], 12);
    int counted = 0;
    for (int k = 1; k <= 12 && first + k < FRAMES && frame(first + k).score == 60; ++k, ++counted)
        EXPECT_EQ(frame(first + k).eaten_timer[0], 12 - k);
    EXPECT_GE(counted, 3);
}

TEST_F(Game, TheLastItemEndsTheLevelAndTheNextIntroFollows) {
    TestLevel one, two;
    one.keep_going = false;
    one.rows = {"################################", "#__R_..___######################",
                "################################"};
    two.title = "SECOND";
    two.rows = {"################################", "#__R_..........________________#",
                "################################"};
    levels({one, two});
    ASSERT_EQ(run.play(START + "wait 14\ndump next\n"), 0);
    const GameState& s = state("next");
    EXPECT_EQ(s.level_index, 1);
    EXPECT_EQ(s.level_title, "SECOND");
    EXPECT_EQ(s.entry, Entry::start_level);
    EXPECT_EQ(s.score, 16);
}

// One life (3 lives less 3 bonus) against a chaser whose home, a dead end,
// lies just ahead: it comes straight at the player.
TestLevel deadly() {
    TestLevel l;
    l.bonus_lives = -3;
    l.chasers = 1;
    l.rows = {"################################", "#__R...H########################",
              "################################"};
    return l;
}

TEST_F(Game, GameOverLeadsIntoTheHallOfFame) {
    levels({deadly()});
    ASSERT_EQ(
        run.play(START +
                 "wait 120\ndump over\nwait 60\ntype ace\nkey ENTER\nwait 3\ndump hall\nkey x\nwait 3\ndump menu\n"),
        0);
    EXPECT_EQ(state("over").entry, Entry::start_life);
    EXPECT_EQ(state("over").lives, 0);
    EXPECT_TRUE(run.look("hall").shows_text(105, 40, "HALL OF FAME"));
    const std::string records = run.read("records.txt");
    EXPECT_EQ(records.substr(14, 10), "ACE.......") << records;  // the name stands in columns 15..24
    EXPECT_EQ(state("menu").entry, Entry::main_menu);
}

// A full disk costs the entry, not the game: the message, then the menu,
// and the old list stays whole.
TEST_F(Game, AFullDiskAtTheHallOfFameShowsItsErrorAndTheMenuComesBack) {
    levels({deadly()});
    const std::string old = " 500          OLD.......\r\n";
    run.write("records.txt", old);
    int status = -1;
    {
        const testing::WriteLimit full;
        status =
            run.play(START + "wait 120\nwait 60\ntype ace\nkey ENTER\nwait 3\ndump full\nkey x\nwait 3\ndump menu\n");
    }
    ASSERT_EQ(status, 0) << "the program goes on";
    EXPECT_EQ(run.look("full").message(), "ERROR 61:DISK FULL");
    EXPECT_EQ(state("menu").entry, Entry::main_menu);
    EXPECT_EQ(run.read("records.txt"), old);
}

// Two games on one folder that reach the name prompt together, each
// having read the list before the other wrote it: both names are kept.
TEST_F(Game, TwoGamesEnteringNamesAtOnceKeepBoth) {
    levels({deadly()});
    std::latch both_asking(2);
    const auto play = [&](const std::string& name) {
        Session session(WorkFolder::at(run.path("")));
        session.follow(parse_script(START + "wait 120\nwait 60\ndump asking\ntype " + name + "\nkey ENTER\nwait 3\n"));
        session.platform().dump_handler = [&](const std::string&) { both_asking.arrive_and_wait(); };
        session.start_up(1.0);
        return session.run_to_end();
    };
    std::future<int> ace = std::async(std::launch::async, play, "ace");
    std::future<int> bob = std::async(std::launch::async, play, "bob");
    EXPECT_EQ(ace.get(), 0);
    EXPECT_EQ(bob.get(), 0);
    const std::string records = run.read("records.txt");
    EXPECT_NE(records.find("ACE......."), std::string::npos) << records;
    EXPECT_NE(records.find("BOB......."), std::string::npos) << records;
    EXPECT_FALSE(run.exists("records.txt.lock")) << "the lock file goes with the lock";
}

TEST_F(Game, F8LeavesTheGameFromAnywhere) {
    levels({deadly()});
    const struct {
        const char* where;
        std::string script;
        Entry from;  // where F8 is pressed
    } cases[] = {
        {"in the intro", "wait 2\nkey 1\nwait 5\ndump at\nkey F8\nwait 3\ndump out\n", Entry::start_level},
        {"at the ready prompt", "wait 2\nkey 1\nwait 32\ndump at\nkey F8\nwait 3\ndump out\n", Entry::run_frame},
        {"in play", START + "wait 5\ndump at\nkey F8\nwait 3\ndump out\n", Entry::run_frame},
        {"at game over", START + "wait 40\ndump at\nkey F8\nwait 3\ndump out\n", Entry::start_life},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(run.path("records.txt"));
        ASSERT_EQ(run.play(c.script), 0) << c.where;
        EXPECT_EQ(state("at").entry, c.from) << c.where;
        EXPECT_EQ(state("out").entry, Entry::main_menu) << c.where;
        EXPECT_FALSE(run.exists("records.txt")) << c.where << ": no hall-of-fame entry";
    }
}

TEST_F(Game, ACustomLevelFileNeverEntersTheHallOfFame) {
    levels({deadly()}, "mine.txt");
    // The typed name comes upper-cased; the file is found whatever its case.
    ASSERT_EQ(run.play("wait 2\nkey 2\nwait 2\ntype mine.txt\nkey ENTER\nwait 32\nkey x\nwait 3\ndump playing\n"
                       "wait 150\ndump out\n"),
              0);
    EXPECT_EQ(state("playing").entry, Entry::run_frame);
    EXPECT_EQ(state("playing").level_file, "MINE.TXT");
    const GameState& s = state("out");
    EXPECT_EQ(s.entry, Entry::main_menu);
    EXPECT_EQ(s.menu_choice, 2);
    EXPECT_FALSE(run.exists("records.txt"));
}

// The level editor's test-play: a level file played at once, no menu
// before it, and the program ends where the game would go back to the menu
// (after F8 here), instead of showing the menu. Without it, the menu comes.
TEST_F(Game, APlayFileStartsItsGameAtOnceAndEndsAtTheMenu) {
    TestLevel l;
    l.title = "TRIED OUT";
    l.rows = {"################################", "#____R_________________________#",
              "################################"};
    run.write("mine.txt", testing::level_file({l}));
    for (const bool play_file : {true, false}) {
        SCOPED_TRACE(play_file ? "with a play file" : "without");
        Session session(WorkFolder::at(run.path("")));
        std::vector<std::string> dumps;
        std::string title;
        session.follow(parse_script(play_file ? "wait 5\ndump intro\nkey F8\nwait 5\ndump after\n"
                                              : "wait 5\ndump menu\nwait 5\ndump after\n"));
        session.platform().dump_handler = [&](const std::string& name) {
            dumps.push_back(name);
            if (name == "intro") title = session.state().level_title;
        };
        StartOptions options;
        options.seed = 1.0;
        if (play_file) options.play_file = "mine.txt";
        EXPECT_EQ(vorpel::run_program(session.game(), options), 0);  // as a front door runs it
        if (play_file) {
            EXPECT_EQ(dumps, std::vector<std::string>{"intro"});
            EXPECT_EQ(title, "TRIED OUT");
            EXPECT_NE(session.state().entry, Entry::main_menu);
        } else {
            EXPECT_EQ(dumps, (std::vector<std::string>{"menu", "after"}));
            EXPECT_EQ(session.state().entry, Entry::main_menu);
        }
    }
}

}  // namespace
}  // namespace vorpel
