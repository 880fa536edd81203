// Level sources: the legend, the walls' pictures chosen from their
// neighbours across the seam, the seam copies, doors, and the messages for
// broken sources.

#include <gtest/gtest.h>

#include "assets/wall_tiles.h"
#include "level_file/legend.h"
#include "tools/levels/level_source.h"

namespace vorpel::levels {
namespace {

// One whole map row of wall characters, all 32 columns.
const std::string WALLS(32, '#');

// A source with these header lines and the map rows given from row 10 on,
// every other row wall.
std::string source(const std::vector<std::string>& rows, const std::string& header = "style: 0\n") {
    std::string text = "# a test level\ntitle: TEST\nsubtitle: LEVEL\nlives: 1\nchasers: 2\nroamers: 3\npower: 91\n" +
                       header + "map:\n";
    for (int row = 0; row < MAP_ROWS; ++row) {
        // rows[0] goes to map row 10; every row outside the range given is a row of walls.
        const int r = row - 10;
        text += (r >= 0 && r < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(r)] : WALLS) + "\n";
    }
    return text;
}

// The record is returned even when compiling fails; each error has already been made a test
// failure.
LevelRecord compiled(const std::string& text) {
    LevelRecord level;
    std::vector<std::string> errors;
    EXPECT_TRUE(compile_level_source(text, "test.txt", level, errors));
    for (const std::string& e : errors) ADD_FAILURE() << e;
    return level;
}

TEST(LevelSource, ReadsTheHeaderAndEveryLegendCharacter) {
    std::string row = WALLS;
    // Row string index 0 is column 1, so legend entry i lands at column i + 2. The 24 entries fill
    // columns 2..25 and leave both edge columns as walls.
    for (std::size_t i = 0; i < legend().size(); ++i) row[i + 1] = legend()[i].symbol;
    const LevelRecord l = compiled(source({row}));
    EXPECT_EQ(l.title, "TEST");
    EXPECT_EQ(l.subtitle, "LEVEL");
    EXPECT_EQ(l.bonus_lives, 1);
    EXPECT_EQ(l.chasers, 2);
    EXPECT_EQ(l.roamers, 3);
    EXPECT_EQ(l.power_frames, 91);
    const struct {
        char symbol;
        int code;
    } expected[] = {{'.', 4},  {'_', 0},  {'o', 3},  {'>', 5},  {'<', 6},  {'v', 7},  {'^', 8},  {'=', 10},
                    {'~', 9},  {'H', 2},  {'h', -8}, {'R', -4}, {'L', -1}, {'U', -2}, {'D', -3}, {'+', 56},
                    {'|', 57}, {'-', 58}, {'[', 60}, {'/', 61}, {'*', 59}, {'T', 62}, {'W', 63}, {'C', 64}};
    // The table must match the legend in size and order, so an entry added to either one fails
    // here.
    ASSERT_EQ(legend().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(row[i + 1], expected[i].symbol);
        EXPECT_EQ(l.at(static_cast<int>(i) + 2, 10), expected[i].code) << "'" << expected[i].symbol << "'";
    }
}

TEST(LevelSource, WallsJoinTheirNeighboursAcrossTheSeam) {
    //                                       column 1 ... 32
    const LevelRecord l = compiled(source(
        {"_.#" + std::string(28, '.') + "_", "#.#*" + std::string(27, '.') + "_", "_" + std::string(30, '.') + "#"},
        "style: 2\n"));
    // The style 2 picture for a wall whose up, down, left and right neighbours are walls as
    // flagged.
    auto tile = [](bool up, bool down, bool left, bool right) {
        return wall_tile_slot(2, wall_tile_for(up, down, left, right));
    };
    // Column 1's left neighbour is column 32, and column 32's right
    // neighbour column 1: open, both of them.
    EXPECT_EQ(l.at(1, 11), tile(false, false, false, false));
    EXPECT_EQ(l.at(32, 12), tile(false, true, false, false));
    // A wall below, open on both sides.
    EXPECT_EQ(l.at(3, 10), tile(true, true, false, false));
    // The pillar on its right counts as a wall; it keeps its own picture.
    EXPECT_EQ(l.at(3, 11), tile(true, false, false, true));
    EXPECT_EQ(l.at(4, 11), PILLAR);
    // The item cell next to the pillar keeps its code 4; only wall characters get pictures.
    EXPECT_EQ(l.at(4, 10), 4);
    // Filler above an opening, and the filler above row 0 counts as wall.
    EXPECT_EQ(l.at(2, 9), tile(true, false, true, true));
    EXPECT_EQ(l.at(7, 0), tile(true, true, true, true));
    // Column 0 copies column 32 and column 33 copies column 1 on every row, walls included.
    for (int row = 0; row < MAP_ROWS; ++row) {
        EXPECT_EQ(l.at(0, row), l.at(32, row)) << "row " << row;
        EXPECT_EQ(l.at(33, row), l.at(1, row)) << "row " << row;
    }
}

TEST(LevelSource, DoorsTakeTwoCellsEvenAcrossTheSeam) {
    // Row 10 pairs the ')' at column 32 with the ')' at column 1 across the seam, and "((" at
    // columns 4 and 5. Row 11 starts with four ')'.
    const LevelRecord l = compiled(source({")..((" + std::string(26, '.') + ")", "))))" + std::string(28, '.')}));
    EXPECT_EQ(l.at(32, 10), -5);
    EXPECT_EQ(l.at(1, 10), 98);
    EXPECT_EQ(l.at(0, 10), -5);
    EXPECT_EQ(l.at(33, 10), 98);
    EXPECT_EQ(l.at(4, 10), 99);
    EXPECT_EQ(l.at(5, 10), -6);
    // The item at column 31 stays 4: the seam pair took column 32 only.
    EXPECT_EQ(l.at(31, 10), 4);
    // A run of door characters pairs from its left end.
    const int run[] = {-5, 98, -5, 98};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(l.at(i + 1, 11), run[i]);
}

TEST(LevelSource, BrokenSourcesSayWhereAndWhat) {
    // Row 10 is "_R.._" followed by 27 walls, 32 characters in all; this text compiles, and each
    // case below breaks one thing in it.
    const std::string good = source({"_R.._" + std::string(27, '#')});
    // Only the first occurrence of from is replaced.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const struct {
        const char* what;
        std::string text;
        const char* expected;
    } cases[] = {
        {"no map", good.substr(0, good.find("map:")), "test.txt: the \"map:\" line is missing"},
        {"a missing header line", replaced("lives: 1\n", ""), "test.txt: the \"lives:\" line is missing"},
        {"an unknown header line", replaced("lives: 1\n", "lifes: 1\n"),
         "test.txt line 4: \"lifes: 1\" is not one of title:, subtitle:, lives:, chasers:, roamers:, power:, style:, "
         "map:"},
        {"a header line twice", replaced("lives: 1\n", "lives: 1\nlives: 2\n"),
         "test.txt line 5: a second \"lives:\" line"},
        {"a style out of range", replaced("style: 0", "style: 3"),
         "test.txt line 8: style must be a whole number of 0..2, not \"3\""},
        {"too many chasers", replaced("chasers: 2", "chasers: 22"),
         "test.txt line 5: chasers must be a whole number of 0..21, not \"22\""},
        {"a quote in a title", replaced("title: TEST", "title: \"TEST\""),
         "test.txt line 2: a title cannot hold a double quote"},
        {"a short row", replaced("_R.._", "_R.."), "test.txt line 20: a map row has 32 characters; this one has 31"},
        {"a character outside the legend", replaced("_R.._", "_R.?_"),
         "test.txt line 20: column 4: '?' is not in the legend"},
        {"a lone door half", replaced("_R.._", "_R.)_"), "test.txt line 20: column 4: a door takes two cells, \"))\""},
        {"a door of two kinds", replaced("_R.._", "_R)(_"),
         "test.txt line 20: column 3: a door takes two cells, \"))\""},
        {"29 rows", good.substr(0, good.rfind(WALLS)), "test.txt line 38: the map has 29 rows; it needs 30"},
        {"text after the map", good + "more\n", "test.txt line 40: text after the map's 30 rows"},
    };
    for (const auto& c : cases) {
        LevelRecord level;
        std::vector<std::string> errors;
        EXPECT_FALSE(compile_level_source(c.text, "test.txt", level, errors)) << c.what;
        std::string all;
        for (const std::string& e : errors) all += "  " + e + "\n";
        // The expected message only has to be among the errors, so follow-on errors do not fail a
        // case; all of them are printed when it is missing.
        EXPECT_NE(std::find(errors.begin(), errors.end(), c.expected), errors.end())
            << c.what << ": expected\n  " << c.expected << "\nfound\n"
            << all;
    }
}

// A record no source can give is refused with the reason, never written as
// a source that would build into another level.
TEST(LevelSource, WritesNoSourceForARecordNoSourceGives) {
    // The one open row has the start and a home inside a corridor, 32 characters.
    const LevelRecord base = compiled(source({"_R..............H.............._"}));
    std::string why;
    // The unchanged record must round-trip first, so any refusal below comes from the single
    // change made.
    EXPECT_TRUE(compiled(format_level_source(base, why)) == base) << why;
    struct Case {
        const char* what;
        void (*change)(LevelRecord&);
        const char* why;
    };
    const Case cases[] = {
        {"a code with no character", [](LevelRecord& l) { l.at(5, 10) = code::FLOOR_TOO; }, "no character"},
        {"a wall of another style", [](LevelRecord& l) { l.at(5, 0) = wall_tile_slot(1, 0); }, "walls"},
        {"a seam copy out of step", [](LevelRecord& l) { l.at(0, 10) = code::ITEM; }, "walls or seam copies"},
        {"a quote in the title", [](LevelRecord& l) { l.title = "A \"B\""; }, "double quote"},
        {"bonus lives below 0", [](LevelRecord& l) { l.bonus_lives = -1; }, "lives must be"},
    };
    for (const Case& c : cases) {
        LevelRecord l = base;
        // Each change breaks exactly one rule: a code with no legend character, a style 1 wall in
        // a style 0 level, column 0 no longer copying column 32, a quote, or negative lives.
        c.change(l);
        std::string reason;
        // Refusal is an empty text, and the reason must name the broken rule.
        EXPECT_EQ(format_level_source(l, reason), "") << c.what;
        EXPECT_NE(reason.find(c.why), std::string::npos) << c.what << ": " << reason;
    }
}

}  // namespace
}  // namespace vorpel::levels
