// The rules a level must meet to be played, in the game: level files that
// break one (or cannot be read) are refused with a message and the menu comes
// back, from the default file and from a custom one; their neighbours that
// keep the rules load and play; the refusal carries the level tool's words;
// faults only the tool reports do not keep a level from loading.

#include <gtest/gtest.h>

#include "gameplay/level.h"
#include "gameplay/level_rules.h"
#include "level_file/level_file_reader.h"
#include "level_file/level_writer.h"
#include "level_fixture.h"
#include "message_words.h"
#include "runtime/game_error.h"
#include "session_fixture.h"
#include "tools/levels/level_checks.h"

namespace vorpel {
namespace {

using testing::TestLevel;

// A level file with `level` levels: the last one as given, the others small
// corridors that are cleared in a few frames.
std::string levels_then(int level, const std::string& last) {
    TestLevel quick;
    quick.keep_going = false;
    quick.rows = {"################################", "#__R_..___######################",
                  "################################"};
    std::string file = std::to_string(level) + "\r\n";
    for (int i = 1; i < level; ++i) file += testing::level_record(quick);
    return file + last;
}

std::string one_level(const TestLevel& l) { return testing::level_record(l); }

// A level record with one code of its map changed.
std::string with_code(const std::string& record, int row, int col, int code) {
    std::size_t at = 0;
    for (int line = 0; line < 3 + row; ++line) at = record.find("\r\n", at) + 2;
    for (int c = 0; c < col; ++c) at = record.find(',', at) + 1;
    const std::size_t end = record.find_first_of(",\r", at);
    return record.substr(0, at) + std::to_string(code) + record.substr(end);
}

// A corridor in row `first_row` with the start at its left end, and from its
// column 5 a shaft of `shaft` cells going on down to row `last_row`.
TestLevel corridor_and_shaft(int first_row, int last_row, char shaft = '_') {
    TestLevel l;
    l.first_row = first_row;
    l.rows = {"#R______________###############"};
    for (int row = first_row + 1; row <= last_row; ++row) l.rows.push_back(std::string("####") + shaft + "####");
    return l;
}

// The same corridor reached from above: a shaft from row `top_row` down to
// the corridor in row 5.
TestLevel shaft_up_to(int top_row) {
    TestLevel l;
    l.first_row = top_row;
    for (int row = top_row; row < 5; ++row) l.rows.push_back("#####_####");
    l.rows.push_back("#R______________###############");
    return l;
}

// A level with the start and no wall anywhere but the walled-in item.
TestLevel no_walls() {
    TestLevel l;
    l.first_row = 0;
    l.rows.assign(30, std::string(32, '_'));
    l.rows[10][3] = 'R';
    return l;
}

// Every level of the committed file, one after the other, from the game's
// own reader.
std::vector<std::string> committed_titles() {
    ValueReader in = ValueReader::open(std::string(VORPEL_SOURCE_DIR) + "/data/default.txt");
    const int count = in.read_int16();
    std::vector<std::string> titles;
    for (int level = 1; level <= count; ++level) {
        PlayState s;
        load_level(in, level, s, level == 1);
        titles.push_back(s.level_title);
    }
    EXPECT_TRUE(in.at_end());
    return titles;
}

class LevelRules : public ::testing::Test {
protected:
    testing::GameRun run;
    const GameState& state(const std::string& name) { return run.look(name).state; }
};

const struct {
    const char* how;
    std::string file_name;
    std::string start;       // from start-up to the first intro
    const char* shown_name;  // the file's name in a refusal
} WAYS[] = {
    {"as the default file", "default.txt", "wait 2\nkey 1\n", "DEFAULT.TXT"},
    {"as a custom file", "bad.txt", "wait 2\nkey 2\nwait 2\ntype bad.txt\nkey ENTER\n", "BAD.TXT"},
};

TEST_F(LevelRules, ARefusedLevelFileNamesItsProblemAndTheMenuComesBack) {
    TestLevel crowded;
    crowded.chasers = 20;
    crowded.roamers = 2;
    crowded.rows = {"####", "#R_#"};
    TestLevel negative = crowded;
    negative.chasers = 1;
    negative.roamers = -1;
    TestLevel long_title;
    long_title.title = std::string(29, 'T');
    long_title.rows = {"####", "#R_#"};
    TestLevel plain;
    plain.rows = {"################################", "#__R_...._######################",
                  "################################"};
    std::string bad_cell = one_level(plain);
    bad_cell.replace(bad_cell.find(",-4,"), 4, ",77,");  // the start's cell
    // Row 6 holds the corridor; its copy of column 32 in column 0 is floor.
    const std::string bad_seam = with_code(one_level(plain), 6, 0, 0);
    TestLevel no_start = plain;
    no_start.rows[1][3] = '_';
    // Without a start, the player of level 2 arrives where it cleared level
    // 1, on columns 6 and 7 of row 6, beside a shaft up to row 3.
    TestLevel arrives_below_shaft;
    arrives_below_shaft.first_row = 3;
    arrives_below_shaft.rows = {"######_####", "######_####", "######_####", "#__________######"};
    // Without a home, the enemies of the first level come out of the cell
    // (5, 5), at the foot of a shaft up to row 3.
    TestLevel homeless = plain;
    homeless.chasers = 1;
    homeless.first_row = 3;
    homeless.rows = {"####_####", "####_####", "####_####", "#########",
                     "#########", "#########", "#########", "#R____####"};
    // The enemies' passage leads from their home down out of the view.
    TestLevel deep_passage = plain;
    deep_passage.chasers = 1;
    deep_passage.rows[2][10] = 'H';
    for (int row = 8; row <= 26; ++row) deep_passage.rows.push_back("##########~####");
    const struct {
        const char* what;
        std::string file;
        int level;  // the level whose loading fails (0: the level count)
        const char* message;
    } cases[] = {
        // Files that cannot be read.
        {"an empty file", "", 0, "NO LEVELS"},
        {"a level count that is no number", "many\r\n", 0, "BAD LEVEL COUNT"},
        {"a file that ends in the map", "1\r\n\"A\"\r\n\"B\"\r\n0,1,0,100\r\n11,11,11\r\n", 1,
         "LEVEL 1: FILE ENDS EARLY"},
        {"a count of chasers that is no number", "1\r\n\"A\"\r\n\"B\"\r\n0,x,0,100\r\n", 1,
         "LEVEL 1: CHASERS NOT A NUMBER"},
        // Records that break a rule.
        {"too many actors", levels_then(1, one_level(crowded)), 1, "LEVEL 1: TOO MANY ACTORS"},
        {"a negative count of roamers", levels_then(1, one_level(negative)), 1, "LEVEL 1: BAD ACTOR COUNT"},
        {"a title of 29 characters", levels_then(2, one_level(long_title)), 2, "LEVEL 2: TITLE TOO LONG"},
        {"an unknown cell code", levels_then(3, bad_cell), 3, "LEVEL 3: BAD CELL 77"},
        {"a seam copy that differs", levels_then(1, bad_seam), 1, "LEVEL 1: BAD SEAM ROW 6"},
        {"a first level with no start cell", levels_then(1, one_level(no_start)), 1, "LEVEL 1: NO START CELL"},
        {"a later level with no start cell, arriving below a shaft to row 3",
         levels_then(2, one_level(arrives_below_shaft)), 2, "LEVEL 2: ROW 3 IS OPEN"},
        {"a chaser with no home, coming out below a shaft to row 3", levels_then(1, one_level(homeless)), 1,
         "LEVEL 1: ROW 3 IS OPEN"},
        {"a corridor in row 2", levels_then(1, one_level(shaft_up_to(2))), 1, "LEVEL 1: ROW 2 IS OPEN"},
        {"a corridor in row 4", levels_then(2, one_level(shaft_up_to(4))), 2, "LEVEL 2: ROW 4 IS OPEN"},
        {"the start in row 3", levels_then(1, one_level(corridor_and_shaft(3, 3))), 1, "LEVEL 1: ROW 3 IS OPEN"},
        {"the start in row 25", levels_then(1, one_level(corridor_and_shaft(25, 25))), 1, "LEVEL 1: ROW 25 IS OPEN"},
        {"a shaft down to row 28", levels_then(1, one_level(corridor_and_shaft(5, 28))), 1, "LEVEL 1: ROW 25 IS OPEN"},
        {"a shaft of items down to row 25", levels_then(1, one_level(corridor_and_shaft(5, 25, '.'))), 1,
         "LEVEL 1: ROW 25 IS OPEN"},
        {"a passage of the enemies out of the view", levels_then(1, one_level(deep_passage)), 1,
         "LEVEL 1: ROW 25 IS OPEN"},
        {"no walls at all", levels_then(1, one_level(no_walls())), 1, "LEVEL 1: ROW 0 IS OPEN"},
    };
    // Level 1 fails as its intro would start; each level before the failing
    // one is cleared after its ready prompt.
    const auto until_refused = [](int level) {
        std::string script = "wait 5\n";
        for (int i = 1; i < level; ++i) script += i == 1 ? "wait 27\nkey x\nwait 20\n" : "wait 30\nkey x\nwait 20\n";
        return script + "wait 30\ndump box\nkey x\nwait 3\ndump menu\n";
    };
    for (const auto& w : WAYS) {
        for (const auto& c : cases) {
            run.write(w.file_name, c.file);
            // The script runs to its end: the program did not end on the way.
            ASSERT_EQ(run.play(w.start + until_refused(c.level)), 0) << c.what << " " << w.how;
            EXPECT_EQ(run.look("box").message_words(), w.shown_name + std::string(": ") + c.message)
                << c.what << " " << w.how;
            EXPECT_EQ(state("box").level_index, std::max(c.level - 1, 0)) << c.what << " " << w.how;
            EXPECT_EQ(state("menu").entry, Entry::main_menu) << c.what << " " << w.how;
            EXPECT_TRUE(run.look("menu").shows_text(92, 64, "1...START GAME  ")) << c.what << " " << w.how;
        }
    }
}

TEST_F(LevelRules, NeighboursThatKeepTheRulesLoadAndPlay) {
    TestLevel wide;
    wide.title = std::string(28, 'W');
    wide.subtitle = "SUBTITLE OF 27 CHARACTERS..";
    wide.rows = {"####", "#R_#"};
    TestLevel walled_in_row_2 = corridor_and_shaft(5, 5);
    walled_in_row_2.first_row = 1;
    walled_in_row_2.rows.insert(walled_in_row_2.rows.begin(), {"#####", "##_##", "#####", "#####"});
    TestLevel homeless = corridor_and_shaft(5, 5);  // no enemies, no home
    TestLevel sealed_passage = corridor_and_shaft(5, 24);
    sealed_passage.chasers = 1;
    sealed_passage.rows[1][8] = 'H';
    for (int row = 25; row <= 27; ++row) sealed_passage.rows.push_back("#########~####");
    const struct {
        const char* what;
        TestLevel level;
    } cases[] = {
        {"a title of 28 and a subtitle of 27 characters", wide},
        {"a corridor in row 5 only", shaft_up_to(5)},
        {"the start in row 24", corridor_and_shaft(24, 24)},
        {"a shaft down to row 24", corridor_and_shaft(5, 24)},
        {"an open cell in row 2 that nobody reaches", walled_in_row_2},
        {"no home and no enemies", homeless},
        {"an enemies' passage out of the view that nobody reaches", sealed_passage},
    };
    // The intro centres each line on x = 162; draw_text puts the first glyph
    // 8 pixels right of its x.
    const auto line_x = [](const std::string& text) { return 162 - 4 * static_cast<int>(text.size()) - 8; };
    for (const auto& w : WAYS) {
        for (const auto& c : cases) {
            run.write(w.file_name, testing::level_file({c.level}));
            ASSERT_EQ(run.play(w.start + "wait 5\ndump intro\nwait 30\nkey x\nwait 20\ndump play\n"), 0)
                << c.what << " " << w.how;
            const testing::Look& intro = run.look("intro");
            EXPECT_TRUE(intro.shows_text(line_x(c.level.title), 100, c.level.title)) << c.what << " " << w.how;
            EXPECT_TRUE(intro.shows_text(line_x(c.level.subtitle), 120, c.level.subtitle)) << c.what << " " << w.how;
            EXPECT_EQ(state("play").entry, Entry::run_frame) << c.what << " " << w.how;
            EXPECT_EQ(state("play").level_title, c.level.title) << c.what << " " << w.how;
            EXPECT_EQ(run.look("play").message(), "") << c.what << " " << w.how;
        }
    }
}

TEST_F(LevelRules, ALaterLevelWithoutAStartOrAHomePlaysOnWithWhatTheLastOneLeft) {
    // Level 1 is cleared with the player on columns 6 and 7 of row 6
    // (x = 80, y = 72), moving right. Level 2 has no start: the player goes
    // on from there. It has a chaser and no home: the chaser comes out of
    // the last home the game had, or, before any, actor-frame (0, 0), the
    // walled-in cell (5, 5).
    TestLevel with_home;
    with_home.keep_going = false;
    with_home.rows = {"################################", "#__R_..___H#####################",
                      "################################"};
    TestLevel homeless_startless;
    homeless_startless.chasers = 1;
    homeless_startless.first_row = 6;
    homeless_startless.rows = {"#####_________________##########"};
    const struct {
        const char* what;
        std::string file;
        int home_x, home_y;
    } cases[] = {
        {"no home before", levels_then(2, one_level(homeless_startless)), 0, 0},
        {"the home of level 1 in (11, 6)", "2\r\n" + one_level(with_home) + one_level(homeless_startless), 16 * 11 - 80,
         16 * 6 - 80},
    };
    for (const auto& c : cases) {
        run.write("default.txt", c.file);
        ASSERT_EQ(run.play("wait 2\nkey 1\nwait 32\nkey x\nwait 25\ndump intro\nwait 30\nkey x\nwait 5\ndump play\n"),
                  0)
            << c.what;
        const GameState& intro = state("intro");
        EXPECT_EQ(intro.level_index, 1) << c.what;
        EXPECT_EQ(intro.player_x, 80) << c.what;
        EXPECT_EQ(intro.player_y, 72) << c.what;
        EXPECT_EQ(intro.player_dx, 4) << c.what;
        EXPECT_EQ(intro.enemy_home_x, c.home_x) << c.what;
        EXPECT_EQ(intro.enemy_home_y, c.home_y) << c.what;
        const GameState& play = state("play");
        EXPECT_EQ(play.entry, Entry::run_frame) << c.what;
        EXPECT_EQ(play.level_title, "TEST") << c.what;
        EXPECT_GT(play.player_x, 80) << c.what << ": the player runs on to the right";
        EXPECT_EQ(play.player_y, 72) << c.what;
        EXPECT_EQ(run.look("play").message(), "") << c.what;
    }
    // Walled in at (5, 5), the chaser of the first case never moves.
    run.write("default.txt", cases[0].file);
    ASSERT_EQ(run.play("wait 2\nkey 1\nwait 32\nkey x\nwait 55\nkey x\nwait 20\ndump play\n"), 0);
    EXPECT_EQ(state("play").actor_x[0], 0);
    EXPECT_EQ(state("play").actor_y[0], 0);
}

TEST_F(LevelRules, ALevelThatTakesMoreLivesThanLeftLeavesTheLast) {
    // A chaser comes straight at the player out of a dead end.
    TestLevel l;
    l.bonus_lives = -5;
    l.chasers = 1;
    l.rows = {"################################", "#__R...H########################",
              "################################"};
    run.write("default.txt", testing::level_file({l}));
    ASSERT_EQ(run.play("wait 2\nkey 1\nwait 5\ndump intro\nwait 27\nkey x\nwait 120\ndump over\n"), 0);
    EXPECT_EQ(state("intro").lives, 0) << "3 lives less 5 leave one life, not minus two";
    EXPECT_EQ(state("over").entry, Entry::start_life) << "the one death ends the game";
    EXPECT_EQ(state("over").lives, 0);
}

// load_level on its own: the record of one level after its count.
struct Loading {
    PlayState s;
    void load(const LevelRecord& l) {
        ValueReader in(format_level_file({l}), "mine.txt");
        in.read_int16();
        load_level(in, 1, s, true);
    }
};

// A level without a fault: a corridor with items, the start and the home.
LevelRecord good_level() {
    TestLevel t;
    t.keep_going = false;
    t.chasers = 1;
    t.rows = {"################################", "#__R_....__H___________________#",
              "################################"};
    std::vector<LevelProblem> problems;
    const LevelFile file = read_level_file(testing::level_file({t}), "good.txt", problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(levels::check_level(file.levels.at(0).record, 1).empty());
    return file.levels.at(0).record;
}

TEST(LoadLevel, ARefusalShowsTheBriefAndKeepsTheCheckersWords) {
    const struct {
        const char* what;
        void (*breaks)(LevelRecord&);
        const char* message;
        const char* detail;
    } cases[] = {
        {"a shaft to row 25",
         [](LevelRecord& l) {
             for (int row = 7; row <= 25; ++row) l.at(9, row) = 0;
         },
         "LEVEL 1: ROW 25 IS OPEN",
         "\"mine.txt\" level 1 row 25 column 9: code 0 is open and can be reached from where the player or the "
         "enemies start, but the player and the enemies must keep to rows 5..24: the view reads five rows above and "
         "six below them"},
        {"no start", [](LevelRecord& l) { l.at(4, 6) = 0; }, "LEVEL 1: NO START CELL",
         "\"mine.txt\" level 1: the level has no start cell (codes -1..-4), and a game begins on it: the player "
         "would stand outside the maze"},
        {"no start, and a shaft to row 25 from the enemies' home",
         [](LevelRecord& l) {
             l.at(4, 6) = 0;
             for (int row = 7; row <= 25; ++row) l.at(9, row) = 0;
         },
         "LEVEL 1: NO START CELL",
         "\"mine.txt\" level 1: the level has no start cell (codes -1..-4), and a game begins on it: the player "
         "would stand outside the maze (and 1 more problem)"},
    };
    for (const auto& c : cases) {
        LevelRecord l = good_level();
        c.breaks(l);
        Loading loading;
        try {
            loading.load(l);
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const GameError& e) {
            EXPECT_EQ(testing::message_words(e.rejection()), std::string("MINE.TXT: ") + c.message) << c.what;
            EXPECT_EQ(e.detail(), c.detail) << c.what;
        }
        // The tool reports the same problem in the same words.
        bool reported = false;
        for (const LevelProblem& p : levels::check_level(l, 1))
            reported = reported || std::string(c.detail).find(describe(p)) != std::string::npos;
        EXPECT_TRUE(reported) << c.what;
    }
}

TEST(LoadLevel, FaultsOnlyTheToolReportsDoNotKeepALevelFromLoading) {
    const struct {
        const char* what;
        void (*breaks)(LevelRecord&);
    } cases[] = {
        {"an item walled in", [](LevelRecord& l) { l.at(20, 9) = 4; }},
        {"an open cell in row 2 that nobody reaches", [](LevelRecord& l) { l.at(20, 2) = 0; }},
        {"a second start", [](LevelRecord& l) { l.at(20, 6) = -1; }},
        {"half a door", [](LevelRecord& l) { l.at(20, 6) = -5; }},
        {"a lower-case title", [](LevelRecord& l) { l.title = "Lower"; }},
        {"negative bonus lives", [](LevelRecord& l) { l.bonus_lives = -2; }},
        {"a home the enemies cannot leave", [](LevelRecord& l) { l.at(12, 6) = 11, l.at(20, 9) = 2; }},
    };
    for (const auto& c : cases) {
        LevelRecord l = good_level();
        c.breaks(l);
        const std::vector<LevelProblem> problems = levels::check_level(l, 1);
        EXPECT_FALSE(problems.empty()) << c.what << ": the tool reports it";
        for (const LevelProblem& p : problems) EXPECT_EQ(p.brief, "") << c.what << ": " << describe(p);
        Loading loading;
        EXPECT_NO_THROW(loading.load(l)) << c.what;
        EXPECT_EQ(loading.s.level_title, l.title) << c.what;
    }
}

TEST(LoadLevel, EveryCommittedLevelLoads) {
    const std::vector<std::string> titles = committed_titles();
    EXPECT_GE(titles.size(), 12u);
    for (const std::string& t : titles) EXPECT_FALSE(t.empty());
}

}  // namespace
}  // namespace vorpel
