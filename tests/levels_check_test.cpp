// The level checker on small level files, each broken in one way, and the
// player's reach on tiny maps: walls, the seam, arrows and swing doors.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "gameplay/level_reach.h"
#include "level_file/level_writer.h"
#include "level_fixture.h"
#include "tools/levels/level_checks.h"

namespace vorpel::levels {
namespace {

// A level from a picture of its rows in the modders' legend, starting at
// row 10 (the rest wall), with no item added to keep it going.
LevelRecord level_of(const std::vector<std::string>& rows, int first_row = 10) {
    // Only the rows, their first row and keep_going are set, so the title, subtitle, counts and
    // power keep their defaults. With keep_going false, test_record adds no walled-in item at (16,
    // 28), which the checker would otherwise report as unreachable in every case.
    testing::TestLevel t;
    t.rows = rows;
    t.first_row = first_row;
    t.keep_going = false;
    return testing::test_record(t);
}

// A good little level: a loop with items, the start, and the home with
// its item. Columns 1 and 32 are wall, so the seam is not crossed.
const std::vector<std::string> LOOP = {
    "#########################", "#R.......h.......########", "#.##############.########",
    "#................########", "#########################",
};

// Each problem becomes its describe() sentence, so the cases compare whole sentences, place
// included.
std::vector<std::string> texts(const std::vector<LevelProblem>& problems) {
    std::vector<std::string> out;
    for (const LevelProblem& p : problems) out.push_back(describe(p));
    return out;
}

// The match is of a whole line, not a substring. A case therefore passes when its expected
// sentence is one of several problems found.
bool contains(const std::vector<std::string>& found, const std::string& expected) {
    return std::find(found.begin(), found.end(), expected) != found.end();
}

// Each line is indented by two spaces and ends in a newline, so failure output lists every
// problem. An empty list joins to "", the value a level without problems must give.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += "  " + l + "\n";
    return all;
}

TEST(LevelCheck, AGoodLevelHasNoProblems) {
    const LevelRecord l = level_of(LOOP);
    // The level goes through format_level_file and check_level_file, so the file reader and the
    // level checks must both stay silent.
    EXPECT_EQ(joined(texts(check_level_file(format_level_file({l}), "good.txt"))), "");
}

// A case names one problem exactly, but the broken level may give others as well. The
// std::function lets each case be a lambda that changes the record after LOOP is drawn.
struct BrokenCase {
    const char* what;
    std::function<void(LevelRecord&)> breaks;
    const char* expected;  // one of the problems, in full
};

TEST(LevelCheck, BrokenLevelsNameTheirProblemAndItsPlace) {
    // LOOP sits in rows 10..14: the start at (2, 11), the home at (10, 11), floor in row 11 and
    // row 13 from column 2 to 17, and row 12 open only at columns 2 and 17. Rows 15 and below are
    // wall.
    const BrokenCase cases[] = {
        {"an item walled in", [](LevelRecord& l) { l.at(20, 12) = 4; },
         "level 1 row 12 column 20: the item cannot be reached from the start"},
        {"an item behind a door that opens the other way",
         [](LevelRecord& l) {
             // a side room off the loop's right end: (99, -6) lets the
             // player in from the right only, and the room is on its right
             for (int c = 18; c <= 22; ++c) l.at(c, 11) = 0;
             // Column 17 of row 11 is the loop's last floor, so the room's entry at column 18
             // holds the door's first half.
             l.at(18, 11) = 99;
             l.at(19, 11) = -6;
             l.at(21, 11) = 4;
         },
         "level 1 row 11 column 21: the item can be reached only through a door or an arrow the wrong way"},
        {"an arrow that cannot be entered the only way there is",
         [](LevelRecord& l) {
             // The three cells 18..20 of row 11 become a dead end off the loop's right end,
             // entered only from column 17, moving right.
             for (int c = 18; c <= 20; ++c) l.at(c, 11) = 0;
             l.at(18, 11) = 6;  // a left arrow, met moving right
             // The expected sentence names column 18, the arrow's own cell, not the item behind it
             // at column 20.
             l.at(20, 11) = 4;
         },
         "level 1 row 11 column 18: the item can be reached only through a door or an arrow the wrong way"},
        {"a corridor in row 3", [](LevelRecord& l) { l.at(7, 3) = 0; },
         "level 1 row 3 column 7: code 0 is open, but the player and the enemies must keep to rows 5..24: the view "
         "reads five rows above and six below them"},
        {"a code no level file may hold", [](LevelRecord& l) { l.at(9, 2) = 70; },
         "level 1 row 2 column 9: 70 is not a cell code of a level file"},
        {"a play-only code", [](LevelRecord& l) { l.at(3, 11) = -7; },
         "level 1 row 11 column 3: -7 is not a cell code of a level file"},
        {"a seam copy that differs", [](LevelRecord& l) { l.at(33, 20) = 12; },
         "level 1 row 20 column 33: 12 should copy column 1, which holds 11"},
        {"too many enemies",
         [](LevelRecord& l) {
             // Here 15 plus 7 makes 22 enemies, one more than the 21 allowed.
             l.chasers = 15;
             l.roamers = 7;
         },
         "level 1: 15 chasers and 7 roamers make 22 enemies; the game holds at most 21"},
        {"a negative count", [](LevelRecord& l) { l.roamers = -1; },
         "level 1: the roamer count is -1; it cannot be negative"},
        {"a title too wide", [](LevelRecord& l) { l.title = std::string(29, 'A'); },
         "level 1: the title has 29 characters; the intro screen shows at most 28"},
        {"a corridor from the loop up to row 4",
         [](LevelRecord& l) {
             // Row 10 is the loop's top wall. Opening column 5 from row 10 up joins the floor at
             // (5, 11) to row 4, one row above the allowed 5..24.
             for (int r = 4; r <= 10; ++r) l.at(5, r) = 0;
         },
         "level 1 row 4 column 5: code 0 is open and can be reached from where the player or the enemies start, but "
         "the player and the enemies must keep to rows 5..24: the view reads five rows above and six below them"},
        {"a passage of the enemies from their home down to row 25",
         [](LevelRecord& l) {
             // A chaser makes the enemies' reach count as well as the player's.
             l.chasers = 1;
             // The passage runs from just below the home at (10, 11) and crosses the loop's floor
             // in row 13 on the way to row 25, one row past the limit.
             for (int r = 12; r <= 25; ++r) l.at(10, r) = 9;
         },
         "level 1 row 25 column 10: code 9 is open and can be reached from where the player or the enemies start, "
         "but the player and the enemies must keep to rows 5..24: the view reads five rows above and six below them"},
        {"a level whose enemies have no home",
         [](LevelRecord& l) {
             // The home becomes an item, and roamers alone, with no chasers, are enough to need
             // one. The expected sentence is the same as for "no home".
             l.roamers = 2;
             l.at(10, 11) = 4;
         },
         "level 1: no home of the enemies (code 2 or -8): they come out of the last level's home, or the cell (5, 5) "
         "before any"},
        {"a title the font cannot draw", [](LevelRecord& l) { l.subtitle = "Lower"; },
         "level 1: the subtitle holds 'o', which the font cannot draw (it has capitals, digits, blanks and # . : ' / ? "
         "( ) "
         ", - ; @ \\ *)"},
        {"no start", [](LevelRecord& l) { l.at(2, 11) = 0; },
         "level 1: the level has no start cell (codes -1..-4), and a game begins on it: the player would stand "
         "outside the maze"},
        {"two starts", [](LevelRecord& l) { l.at(5, 13) = -2; },
         "level 1 row 13 column 5: another start cell; the player starts at the last one"},
        {"no home", [](LevelRecord& l) { l.at(10, 11) = 4; },
         "level 1: no home of the enemies (code 2 or -8): they come out of the last level's home, or the cell (5, 5) "
         "before any"},
        {"two gates",
         [](LevelRecord& l) {
             // The two gates sit in different rows. The message names the one at (22, 21), the
             // later one in row order.
             l.at(20, 20) = 10;
             l.at(22, 21) = 10;
         },
         "level 1 row 21 column 22: another gate; only the last one opens"},
        {"a home the enemies cannot leave",
         [](LevelRecord& l) {
             // The old home at (10, 11) becomes an item, and the new home is drawn inside the
             // solid wall below the loop.
             l.chasers = 1;
             l.at(10, 11) = 4;
             l.at(20, 17) = 2;   // walled in ...
             // A gate beside the home does not count. The rule asks for an open neighbour or a
             // gate above or below.
             l.at(21, 17) = 10;  // ... but for a gate beside it
         },
         "level 1 row 17 column 20: the enemies cannot leave their home: it needs an open neighbour, or a gate above "
         "or "
         "below it"},
        {"half a door", [](LevelRecord& l) { l.at(6, 13) = -5; },
         "level 1 row 13 column 6: a door's left half (-5) needs its right half (98) beside it"},
        {"a door across a vertical corridor",
         [](LevelRecord& l) {
             // Column 2 links the start in row 11 to the floor in row 13, so a door at (2, 12) has
             // open cells above and below it. The message names its left half.
             l.at(2, 12) = -5;
             // Opening (4, 12) gives the door floor on its right, so the only rule it breaks is
             // the vertical one.
             l.at(3, 12) = 98;
             l.at(4, 12) = 0;
         },
         "level 1 row 12 column 2: a door belongs in a horizontal corridor: the cells above and below it must be "
         "walls"},
        {"a door against a wall",
         [](LevelRecord& l) {
             // Column 17 is floor and column 20 is wall, so the door ends against a wall.
             l.at(18, 11) = -5;
             l.at(19, 11) = 98;
         },
         "level 1 row 11 column 18: a door needs open floor on both sides, where its crossing starts and ends"},
        {"a right arrow in column 32, whose copy in column 0 stops every leftward crossing",
         [](LevelRecord& l) {
             // Row 13 runs on to column 32 over the seam; row 15 and column
             // 31 lead round to the arrow's open side.
             l.at(1, 13) = 0;
             // Column 32 is opened here, but column 1 of row 14 stays wall. That keeps row 14's
             // seam copies matching without redoing them.
             l.at(31, 13) = 0;
             l.at(32, 13) = 5;
             l.at(2, 14) = 0;
             l.at(31, 14) = 0;
             for (int c : {1, 2, 31, 32}) l.at(c, 15) = 0;
             // test_record made the seam copies before these changes, so they are made again for
             // the changed rows. Without this step, the check for copies that differ would report
             // them.
             for (int r : {13, 15}) {
                 l.at(0, r) = l.at(32, r);
                 l.at(33, r) = l.at(1, r);
             }
         },
         "level 1 row 13 column 0: the copy of the item in column 32 counts as an item of its own, and the player "
         "takes it "
         "only by crossing the seam leftwards in this row, which it cannot"},
    };
    // Each case starts from a fresh LOOP and is checked through the file text, like a run of the
    // tool on a file.
    for (const BrokenCase& c : cases) {
        LevelRecord l = level_of(LOOP);
        c.breaks(l);
        const std::vector<std::string> found = texts(check_level_file(format_level_file({l}), "broken.txt"));
        EXPECT_TRUE(contains(found, c.expected)) << c.what << ": expected\n  " << c.expected << "\nfound\n"
                                                 << joined(found);
    }
}

TEST(LevelCheck, NoStartIsRefusedOnlyInTheLevelAGameBeginsOn) {
    // A later level without a start plays on from where the last one left
    // the player; the tool says so, and marks only level 1's as refused.
    LevelRecord no_start = level_of(LOOP);
    // Column 2 of row 11 holds LOOP's only start, 'R'.
    no_start.at(2, 11) = 0;
    const struct {
        int level;
        const char* text;
        const char* brief;
    } cases[] = {
        {1,
         "level 1: the level has no start cell (codes -1..-4), and a game begins on it: the player would stand "
         "outside the maze",
         "NO START CELL"},
        {2, "level 2: no start cell (codes -1..-4): the player plays on from where the last level left it", ""},
    };
    // The same record is checked as level 1 and as level 2. Only the level number changes the
    // sentence and whether the problem carries a brief.
    for (const auto& c : cases) {
        bool found = false;
        for (const LevelProblem& p : check_level(no_start, c.level)) {
            if (describe(p) != c.text) continue;
            found = true;
            // A non-empty brief marks a problem the game refuses. Only then does report_line add
            // the refusal note.
            EXPECT_EQ(p.brief, c.brief) << c.level;
            EXPECT_EQ(report_line("f.txt", p),
                      "f.txt: " + std::string(c.text) + (*c.brief ? " (the game refuses the level)" : ""));
        }
        // If no problem has exactly this text, the test fails and prints every problem the check
        // gave for this level number.
        EXPECT_TRUE(found) << c.level << "\n" << joined(texts(check_level(no_start, c.level)));
    }
}

// The first n lines of a text, line ends included.
std::string lines(const std::string& text, int n) {
    // Each step moves just past the next CRLF, so the result ends with the n-th line's line end.
    std::size_t at = 0;
    for (int i = 0; i < n; ++i) at = text.find("\r\n", at) + 2;
    return text.substr(0, at);
}

TEST(LevelCheck, BrokenFilesNameTheirProblem) {
    const std::string good = format_level_file({level_of(LOOP)});
    const std::size_t cells = good.find("11,", good.find("100\r\n"));
    struct Case {
        const char* what;
        std::string bytes;
        const char* expected;
    };
    const Case cases[] = {
        {"an empty file", "", "the file is empty; it starts with the number of levels"},
        {"a file cut inside the map", lines(good, 4 + 14) + "11,11,",
         "level 1 row 14 column 2: the file ends before this cell; a level has 30 rows of 34 codes"},
        {"a file cut before the numbers", "1\r\n\"TEST\"\r\n\"LEVEL\"\r\n3,0,",
         "level 1: the file ends before the roamer count and the map"},
        {"a count larger than the levels", std::string("2").append(good, 1),
         "the level count is 2 but the file holds 1 level"},
        {"values after the last level", good + "7\r\n",
         "the file goes on after level 1, the last by its level count, at line 35; is the count right?"},
        {"a count of 0", std::string("0").append(good, 1),
         "the level count is 0; the game then plays the first level over and over"},
        {"a cell that is not a number", good.substr(0, cells) + "1x" + good.substr(cells + 2),
         "level 1 row 0 column 0: \"1x\" on line 5 is not a whole number of -32768..32767"},
        {"a count that is not a number", "one\r\n",
         "the level count \"one\" on line 1 is not a whole number of -32768..32767"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> found = texts(check_level_file(c.bytes, "f.txt"));
        EXPECT_TRUE(contains(found, c.expected)) << c.what << ": expected\n  " << c.expected << "\nfound\n"
                                                 << joined(found);
    }
}

TEST(LevelCheck, GarbageGivesMessagesNotACrash) {
    std::string noise;
    // The noise is the same arithmetic byte sequence on every run, so a failure repeats.
    for (int i = 0; i < 5000; ++i) noise += static_cast<char>((i * 7919) % 256);
    // The other inputs end inside a quoted title, end right after a title line, or hold nothing
    // but commas. Each must give at least one message and return.
    for (const std::string& bytes : {noise, std::string("3\r\n\"A"), std::string("1\r\n\"\r\n"), std::string(40, ',')})
        EXPECT_FALSE(check_level_file(bytes, "noise.txt").empty());
}

// Reach on a tiny map: which of the marked cells the player can stand on.
struct ReachCase {
    const char* what;
    // Characters are drawn in the modders' legend. Column i + 1 of a row is drawn at index i.
    std::vector<std::string> rows;  // from row 10; 'R' starts, '.' must be reached, 'x' must not
};

TEST(LevelReach, FollowsThePlayersRules) {
    const ReachCase cases[] = {
        {"around the seam", {"..##########################R...", "####x###########################"}},
        {"a wall stops", {"R.#x####"}},
        {"a gate stops", {"R.=x####"}},
        {"an arrow along its way", {"R.>..###"}},
        {"an arrow against its way", {"R.<xx###"}},
        {"an arrow entered from the side, then left any way", {"R.<.####", "#..#####"}},
        {"a vertical arrow entered sideways", {"R.v.#####"}},
        {"a door crossed its open way", {"##########", "R.))..####", "##########"}},
        {"a door met from its closed side", {"##########", "R.((xx####", "##########"}},
        {"a door met from its closed side, reached round the seam",
         {"################################", ".R.((...........................", "################################"}},
    };
    for (const ReachCase& c : cases) {
        const std::vector<std::string>& rows = c.rows;
        // An 'x' is an item like a '.'; only the expectation differs.
        std::vector<std::string> drawn = rows;
        // Turning 'x' into '.' makes both item cells in the level. The original rows still decide
        // which cells are expected to be reached.
        for (std::string& row : drawn) std::replace(row.begin(), row.end(), 'x', '.');
        const LevelRecord l = level_of(drawn);
        int start_col = 0, start_row = 0;
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t i = 0; i < rows[r].size(); ++i)
                if (rows[r][i] == 'R') start_col = static_cast<int>(i) + 1, start_row = 10 + static_cast<int>(r);
        const Reach reach = player_reach(l, start_col, start_row, ReachRules::player);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t i = 0; i < rows[r].size(); ++i) {
                const char ch = rows[r][i];
                // Walls, floor and the start are not checked, only the marked item cells.
                if (ch != '.' && ch != 'x') continue;
                const int col = static_cast<int>(i) + 1, row = 10 + static_cast<int>(r);
                EXPECT_EQ(reach.takes(col, row), ch == '.') << c.what << ": column " << col << " row " << row;
            }
    }
}

TEST(LevelReach, CopiesAreTakenOnlyByCrossingTheSeamTheirWay) {
    // One row around the seam, open all the way.
    LevelRecord l = level_of({".R.............................."});
    // Column 2 of row 10 is the 'R'. The row is open from column 1 to 32, so both seam copies,
    // columns 0 and 33, are taken.
    const Reach open = player_reach(l, 2, 10, ReachRules::player);
    EXPECT_TRUE(open.takes(0, 10));
    EXPECT_TRUE(open.takes(33, 10));
    // A right arrow in column 32: the player takes it moving right and
    // crosses on, but its copy in column 0 turns back every leftward crossing.
    l.at(32, 10) = 5;
    // Column 0 is the seam copy of column 32 and must be set by hand. test_record copied the open
    // cell before the arrow was drawn.
    l.at(0, 10) = 5;
    const Reach arrow = player_reach(l, 2, 10, ReachRules::player);
    EXPECT_TRUE(arrow.takes(32, 10));
    // Column 33 copies column 1, so it is taken by moving right through the arrow at column 32 and
    // across the seam.
    EXPECT_TRUE(arrow.takes(33, 10));
    EXPECT_FALSE(arrow.takes(0, 10));
}

}  // namespace
}  // namespace vorpel::levels
