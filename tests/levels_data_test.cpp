// The committed levels: data/default.txt is what levels/ builds, every level
// passes the checks and keeps the promises of the level list, the tool's
// commands answer with the right status, and the game plays level 1.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "level_file/level_file_reader.h"
#include "level_fixture.h"
#include "run_program.h"
#include "runtime/file_io.h"
#include "scratch_folder.h"
#include "session_fixture.h"
#include "tools/levels/level_build.h"
#include "tools/levels/level_checks.h"
#include "tools/levels/level_source.h"

namespace vorpel::levels {
namespace {

// The source tree's root, from the VORPEL_SOURCE_DIR macro; every committed file below is reached
// by appending a path to it, so the tests read the tree itself.
const std::string SOURCE = VORPEL_SOURCE_DIR;

// A failed read becomes a test failure carrying the reader's message, but the test goes on with
// whatever the string holds, so the comparison that follows still runs and fails too.
std::string file_bytes(const std::string& path) {
    std::string bytes;
    FileFailure failure;
    EXPECT_TRUE(read_whole_file(path, bytes, failure)) << failure.message();
    return bytes;
}

// Only each level's record is kept from the parsed file. Any problem the reader reports fails the
// calling test, yet the levels that were read are still returned.
std::vector<LevelRecord> committed_levels() {
    std::vector<LevelProblem> problems;
    const LevelFile file = read_level_file(file_bytes(SOURCE + "/data/default.txt"), "default.txt", problems);
    EXPECT_TRUE(problems.empty());
    std::vector<LevelRecord> levels;
    for (const ReadLevel& l : file.levels) levels.push_back(l.record);
    return levels;
}

TEST(LevelData, DefaultFileIsWhatTheSourcesBuild) {
    std::vector<std::string> errors;
    // Each build error is reported on its own, so a broken source shows its reason and not only a
    // byte mismatch.
    const std::string built = build_level_file(SOURCE + "/levels", errors);
    for (const std::string& e : errors) ADD_FAILURE() << e;
    // EXPECT_TRUE on == keeps the failure message to the rebuild instruction instead of printing
    // both whole files.
    EXPECT_TRUE(built == file_bytes(SOURCE + "/data/default.txt"))
        << "data/default.txt is stale; rebuild it from the source folder with\n"
           "  <build dir>/tools/levels/vorpel-levels build levels data/default.txt";
}

// The level editor saves a level as a source through format_level_source:
// each committed level gives a source that builds into the same record.
TEST(LevelData, EveryCommittedLevelWritesASourceThatBuildsItBack) {
    for (const LevelRecord& level : committed_levels()) {
        std::string why;
        // An empty text with why filled in means no source can express this record; the ASSERT
        // ends the test there rather than compiling an empty text.
        const std::string text = format_level_source(level, why);
        ASSERT_FALSE(text.empty()) << level.title << ": " << why;
        LevelRecord back;
        std::vector<std::string> errors;
        EXPECT_TRUE(compile_level_source(text, level.title, back, errors));
        // The round trip must give back an equal record, walls and seam copies included, not
        // merely a level that compiles.
        EXPECT_TRUE(back == level) << level.title;
    }
}

TEST(LevelData, EveryCommittedLevelPassesTheChecks) {
    for (const LevelProblem& p : check_level_file(file_bytes(SOURCE + "/data/default.txt"), "default.txt"))
        ADD_FAILURE() << describe(p);
    // A floor on the count, so a truncated or empty file cannot pass by having little or nothing
    // to check.
    EXPECT_GE(committed_levels().size(), 10u);
}

// Where the cell of a level holding one of these codes is.
bool find_cell(const LevelRecord& l, bool (*is)(int), int& col, int& row) {
    // Rows are scanned top to bottom and columns left to right, and the first match wins. On
    // success col and row hold the match; on failure they are left one past the ends of their
    // loops.
    for (row = 0; row < MAP_ROWS; ++row)
        for (col = FIRST_COLUMN; col <= LAST_COLUMN; ++col)
            if (is(l.at(col, row))) return true;
    return false;
}

TEST(LevelData, LevelsGetHarderAndTheDemoLevelsStartSafely) {
    const std::vector<LevelRecord> levels = committed_levels();
    // Six are needed because the demo rule below looks at the first six, and levels[0] is read
    // before the loop.
    ASSERT_GE(levels.size(), 6u);
    EXPECT_EQ(levels[0].chasers, 0) << "the first level only teaches turning";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelRecord& l = levels[i];
        const std::string name = "level " + std::to_string(i + 1);
        // The play window shows 20 glyphs; the intro lines are centred on it.
        EXPECT_LE(l.title.size(), 20u) << name;
        EXPECT_LE(l.subtitle.size(), 20u) << name;
        if (i > 0) {
            // Equal neighbours are allowed: the chasers never drop and the power period never
            // grows from one level to the next.
            EXPECT_GE(l.chasers, levels[i - 1].chasers) << name << " has fewer chasers than the one before";
            EXPECT_LE(l.power_frames, levels[i - 1].power_frames) << name << " has a longer power period";
        }
        // The attract demo plays the first six: their chasers must not
        // start close to the player.
        int start_col = 0, start_row = 0, home_col = 0, home_row = 0;
        ASSERT_TRUE(find_cell(l, is_start, start_col, start_row)) << name;
        ASSERT_TRUE(find_cell(l, is_home, home_col, home_row)) << name;
        const int across = std::abs(start_col - home_col);
        // The map wraps across its 32 columns, so the shorter way round counts. Start (2, 10) and
        // home (30, 12): across is 28, the other way is 4, so the distance is 4 + 2 = 6, which is
        // below 8 and fails.
        const int distance = std::min(across, 32 - across) + std::abs(start_row - home_row);
        if (i < 6 && l.chasers > 0) {
            EXPECT_GE(distance, 8) << name << ": the enemies' home is next to the start";
        }
    }
}

// The tool's own commands, run as a modder would.
class LevelTool : public ::testing::Test {
protected:
    // Each test gets its own scratch folder. The tool runs with dir.path() in its call, and bare
    // names such as built.txt are then read back through dir.
    testing::ScratchFolder dir{"levels_tool"};
    // Holds the last run's status and output, so assertions can print ran.err after run has
    // returned.
    testing::Ran ran;
    int run(const std::vector<std::string>& args) {
        ran = testing::run_program({VORPEL_LEVELS_TOOL, args, dir.path()});
        return ran.status;
    }
};

TEST_F(LevelTool, BuildWritesTheDefaultFileAndCheckPassesIt) {
    EXPECT_EQ(run({"build", SOURCE + "/levels", "built.txt"}), 0) << ran.err;
    EXPECT_TRUE(dir.read("built.txt") == file_bytes(SOURCE + "/data/default.txt"));
    EXPECT_EQ(run({"check", "built.txt"}), 0) << ran.err;
    EXPECT_EQ(ran.out, "built.txt: no problems\n");
}

TEST_F(LevelTool, CheckListsEachProblemAndFails) {
    testing::TestLevel l;
    l.keep_going = false;
    l.rows = {"################################", "#R....__########################",
              "################################"};
    std::string bytes = testing::level_file({l});
    // The first cell code of row 0 follows the first CRLF; overwriting it with 70 gives two
    // problems at once, a code outside the level file's set and a seam copy that no longer matches
    // column 32.
    bytes.replace(bytes.find("\r\n11,"), 5, "\r\n70,");  // row 0, column 0
    dir.write("mine.txt", bytes);
    // Problems give status 1; with no H or h in the rows, the missing home is the third message.
    EXPECT_EQ(run({"check", "mine.txt"}), 1);
    EXPECT_EQ(ran.err,
              "mine.txt: level 1 row 0 column 0: 70 is not a cell code of a level file (the game refuses the level)\n"
              "mine.txt: level 1 row 0 column 0: 70 should copy column 32, which holds 11 (the game refuses the "
              "level)\n"
              "mine.txt: level 1: no home of the enemies (code 2 or -8): they come out of the last level's home, or "
              "the cell (5, 5) before any\n");
    // An unreadable file also gives status 1, with its own message.
    EXPECT_EQ(run({"check", "missing.txt"}), 1);
    EXPECT_NE(ran.err.find("cannot open missing.txt"), std::string::npos);
}

TEST_F(LevelTool, BuildRefusesABrokenSourceAndWritesNothing) {
    std::filesystem::create_directories(dir.path("src"));
    // Every header is 0, and all 30 rows are walls except row 10. There, with columns counted from
    // 1, the item at column 7 is cut off from R at column 2 by the walls at columns 5 and 6.
    std::string text = "title: CUT OFF\nsubtitle: X\nlives: 0\nchasers: 0\nroamers: 0\npower: 0\nstyle: 0\nmap:\n";
    for (int row = 0; row < 30; ++row)
        text += row == 10 ? "#R..##.h########################\n" : std::string(32, '#') + "\n";
    dir.write("src/01_cut_off.txt", text);
    EXPECT_EQ(run({"build", "src", "levels.txt"}), 1);
    const std::string err = ran.err;
    EXPECT_NE(err.find("01_cut_off.txt: level 1 row 10 column 7: the item cannot be reached from the start"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("levels.txt not written"), std::string::npos) << err;
    // A refused build leaves no partial output behind.
    EXPECT_FALSE(dir.exists("levels.txt"));
    // An unknown command gives status 2, which sets it apart from the status 1 of a level with
    // problems.
    EXPECT_EQ(run({"frobnicate"}), 2);
}

TEST(LevelPlay, PlaysTheFirstFramesOfLevelOne) {
    testing::GameRun run({"default.pcx", "default.txt"});
    // The intro lasts 28 ticks, then the prompt waits for a key.
    ASSERT_EQ(run.play("wait 2\nkey 1\nwait 32\nkey x\nwait 1\ndump first\nwait 40\ndump later\n"), 0);
    const GameState &first = run.look("first").state, &later = run.look("later").state;
    const LevelRecord level1 = committed_levels().at(0);
    EXPECT_EQ(first.entry, Entry::run_frame);
    EXPECT_EQ(first.level_title, level1.title);
    EXPECT_EQ(later.level_index, 0);
    EXPECT_EQ(later.lives, 3 + level1.bonus_lives);
    const int taken = first.items_left - later.items_left;
    EXPECT_GT(taken, 5) << "the player runs along a corridor of items";
    // Every item taken between the two dumps is worth 8 points and nothing else scores: 6 items
    // give 48.
    EXPECT_EQ(later.score - first.score, 8 * taken);
}

}  // namespace
}  // namespace vorpel::levels
