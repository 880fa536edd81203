// The level file library: what its writer writes, the game's reader and the
// level tool's checking reader read back the same; they take the same bytes
// and refuse the same faults; and the tests' level pictures are drawn in the
// modders' legend alone.

#include <gtest/gtest.h>

#include "level_file/level_file_reader.h"
#include "level_file/level_reader.h"
#include "level_file/level_writer.h"
#include "level_fixture.h"
#include "message_words.h"
#include "runtime/game_error.h"

namespace vorpel {
namespace {

// Draws a record from a two-row picture with two chasers and one roamer, so a round trip carries
// many different cell codes and the creature counts.
LevelRecord corridor() {
    testing::TestLevel t;
    t.chasers = 2;
    t.roamers = 1;
    t.rows = {"################################", "#__R_..((..))...>_<_v_^_o_=_~_H#"};
    return testing::test_record(t);
}

// One record as the game reads it after the count, and as the check reads it.
struct BothReads {
    LevelRecord game;
    std::string refusal;  // the game's message box text, "" when it read the record
    // The game's longer account of the refusal, naming the file and the line; it appears in
    // failure messages.
    std::string detail;
    LevelFile checked;
    std::vector<LevelProblem> problems;
};

// The game reads the count, which must be 1, then record 1, and must then stand at the end; a
// GameError becomes its message words and its detail. The check reads the same bytes whatever the
// game did, so each case gets both verdicts.
BothReads read_both(const std::string& bytes) {
    BothReads r;
    ValueReader in(bytes, "f.txt");
    try {
        EXPECT_EQ(read_level_count(in), 1);
        r.game = read_level_record(in, 1);
        EXPECT_TRUE(in.at_end());
    } catch (const GameError& e) {
        r.refusal = testing::message_words(e.rejection());
        r.detail = e.detail();
    }
    r.checked = read_level_file(bytes, "f.txt", r.problems);
    return r;
}

TEST(LevelFile, BothReadersReadBackWhatTheWriterWrites) {
    LevelRecord edges = corridor();
    // Leading blanks and a comma in the title, an empty subtitle, and the 16-bit extremes in two
    // number fields and in cell (7,2) must all survive formatting and both reads unchanged.
    edges.title = "  A, TITLE WITH COMMAS";
    edges.subtitle = "";
    edges.bonus_lives = -32768;
    edges.power_frames = 32767;
    edges.at(7, 2) = -32768;
    const struct {
        const char* what;
        LevelRecord record;
    } cases[] = {
        {"a corridor of every kind of cell", corridor()},
        {"blanks and commas in the title, an empty subtitle, the extreme numbers", edges},
    };
    for (const auto& c : cases) {
        const BothReads r = read_both(format_level_file({c.record}));
        EXPECT_EQ(r.refusal, "") << c.what << ": " << r.detail;
        EXPECT_TRUE(r.game == c.record) << c.what;
        // The streamed message is built only when the expectation fails, that is when problems is
        // not empty, so at(0) always has an element to read.
        EXPECT_TRUE(r.problems.empty()) << c.what << ": " << describe(r.problems.at(0));
        ASSERT_EQ(r.checked.levels.size(), 1u) << c.what;
        EXPECT_TRUE(r.checked.levels[0].readable) << c.what;
        EXPECT_TRUE(r.checked.levels[0].record == c.record) << c.what;
    }
}

// The written bytes with the first `from` replaced by `to`.
std::string replaced(std::string bytes, const std::string& from, const std::string& to) {
    const std::size_t at = bytes.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // On a miss the failure is already recorded and the bytes come back unchanged, since replace
    // at npos would throw.
    return at == std::string::npos ? bytes : bytes.replace(at, from.size(), to);
}

TEST(LevelFile, BothReadersTakeTheSameLayouts) {
    const std::string written = format_level_file({corridor()});
    std::string lf, cr;
    // The writer ends lines with CR LF. Dropping every CR leaves LF-only lines and dropping every
    // LF leaves CR-only ones, so "a\r\n" becomes "a\n" and "a\r".
    for (char ch : written) {
        if (ch != '\r') lf += ch;
        if (ch != '\n') cr += ch;
    }
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"lines ending in LF", lf},
        {"lines ending in CR", cr},
        {"blanks around the numbers", replaced(written, "0,2,1,100", " 0 ,\t2,1 , 100 ")},
        {"empty lines before the numbers", replaced(written, "0,2,1,100", "\r\n\r\n0,2,1,100")},
        {"a title without quotes", replaced(written, "\"TEST\"", "TEST")},
    };
    for (const auto& c : cases) {
        const BothReads r = read_both(c.bytes);
        EXPECT_EQ(r.refusal, "") << c.what << ": " << r.detail;
        EXPECT_TRUE(r.game == corridor()) << c.what;
        EXPECT_TRUE(r.problems.empty()) << c.what << ": " << describe(r.problems.at(0));
        ASSERT_EQ(r.checked.levels.size(), 1u) << c.what;
        EXPECT_TRUE(r.checked.levels[0].record == corridor()) << c.what;
    }
}

TEST(LevelFile, BothReadersRefuseTheSameFaults) {
    const std::string written = format_level_file({corridor()});
    const std::size_t row_0 = written.find("100\r\n") + 5;
    const struct {
        const char* what;
        std::string bytes;
        const char* refusal;
        const char* detail;
        const char* problem;
    } cases[] = {
        {"a fraction among the numbers", replaced(written, "0,2,1,100", "0,2.5,1,100"),
         "F.TXT: LEVEL 1: CHASERS NOT A NUMBER",
         "\"f.txt\" line 4: level 1: \"f.txt\" line 4: \"2.5\" is not a whole number of -32768..32767",
         "level 1: the chaser count \"2.5\" on line 4 is not a whole number of -32768..32767"},
        {"a cell beyond 16 bits", written.substr(0, row_0) + "40000" + written.substr(row_0 + 2),
         "F.TXT: LEVEL 1: ROW 0 NOT A NUMBER",
         "\"f.txt\" line 5: level 1: \"f.txt\" line 5: \"40000\" is not a whole number of -32768..32767",
         "level 1 row 0 column 0: \"40000\" on line 5 is not a whole number of -32768..32767"},
        {"a file cut in the map", written.substr(0, row_0 + 9), "F.TXT: LEVEL 1: FILE ENDS EARLY",
         "\"f.txt\" line 5: level 1: \"f.txt\" ends at line 5 before all its values",
         "level 1 row 0 column 3: the file ends before this cell; a level has 30 rows of 34 codes"},
        {"a file cut after the subtitle", written.substr(0, row_0 - 11), "F.TXT: LEVEL 1: FILE ENDS EARLY",
         "\"f.txt\" line 4: level 1: \"f.txt\" ends at line 4 before all its values",
         "level 1: the file ends before the bonus lives and the map"},
    };
    for (const auto& c : cases) {
        const BothReads r = read_both(c.bytes);
        EXPECT_EQ(r.refusal, c.refusal) << c.what;
        EXPECT_EQ(r.detail, c.detail) << c.what;
        ASSERT_FALSE(r.problems.empty()) << c.what;
        EXPECT_EQ(describe(r.problems[0]), c.problem) << c.what;
        // The check may stop before listing the level or may list it as unreadable; either counts
        // as a refusal.
        EXPECT_TRUE(r.checked.levels.empty() || !r.checked.levels[0].readable) << c.what;
    }
}

TEST(TestLevels, AreDrawnInTheModdersLegendAlone) {
    testing::TestLevel t;
    t.keep_going = false;
    t.rows = {"#_.o><v^=~HhRLUD+|-[/*TWC))((__"};
    const LevelRecord l = testing::test_record(t);
    // The picture is 31 characters, so column 32 is filled with the same code as '#'. The pair
    // "))" gives -5 then 98, and "((" gives 99 then -6, so each cell of a door has its own code.
    const int expected[] = {11, 0,  4,  3,  5,  6,  7,  8,  10, 9,  2,  -8, -4, -1, -2, -3,
                            56, 57, 58, 60, 61, 59, 62, 63, 64, -5, 98, 99, -6, 0,  0,  11};
    for (int col = 1; col <= 32; ++col) EXPECT_EQ(l.at(col, 5), expected[col - 1]) << "column " << col;
    // The single row lands in map row 5, and columns 0 and 33 on either side of it hold that same
    // border code.
    EXPECT_EQ(l.at(0, 5), 11);
    EXPECT_EQ(l.at(33, 5), 11);
    EXPECT_EQ(l.at(16, 28), 11) << "no item keeps the level going";
    const struct {
        const char* row;
        const char* fault;
    } refused[] = {
        {"#R ..#", "column 3: ' ' is not in the legend"},
        {"#R..G#", "column 5: 'G' is not in the legend"},
        {"#R.).#", "column 4: a door takes two cells, \"))\""},
        {"#R..............................#", "more than 32 characters"},
    };
    for (const auto& c : refused) {
        t.rows = {c.row};
        // test_record must throw std::invalid_argument naming the row and the fault, with columns
        // counted from 1 at the row's first character; if the row is drawn at all, the test fails.
        try {
            testing::test_record(t);
            ADD_FAILURE() << c.row << ": drawn";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), "test level row \"" + std::string(c.row) + "\": " + c.fault);
        }
    }
}

}  // namespace
}  // namespace vorpel
