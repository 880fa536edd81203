// The hall of fame: entering a score, the lines of "records.txt", reading a
// damaged file, replacing the file safely, and the list on the screen.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include "error_of.h"
#include "scratch_folder.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "runtime/file_io.h"
#include "runtime/file_lock.h"
#include "runtime/game_error.h"
#include "text/hall_of_fame.h"
#include "text/records_file.h"
#include "text_screen.h"
#include "write_limit.h"

namespace vorpel {
namespace {

namespace fs = std::filesystem;
using testing::error_of;
using testing::glyph_at;
using testing::glyphs_at;
using testing::glyphs_of;
using testing::KeyFeed;
using testing::marked_banks;
using testing::typed;

const Key ENTER = Key::enter;
const Key ESC = Key::escape;
// Ten dots is the name that Esc stores and that fills each slot the file leaves empty.
const std::string DOTS = "..........";

// Each test works in a directory of its own, as the game works in its current one.
class HallOfFameTest : public ::testing::Test {
protected:
    // Every test works on "records.txt" by a relative path, so it must run inside its own scratch
    // folder. The old directory is saved so TearDown can go back to it.
    void SetUp() override {
        home_ = fs::current_path();
        fs::current_path(dir_.path());
    }
    // Without this, the tests that follow would go on running in this test's folder.
    void TearDown() override { fs::current_path(home_); }

    static void write(const std::string& name, const std::string& bytes) {
        // Binary mode writes "\r\n" and any NUL or control bytes exactly as given.
        std::ofstream(name, std::ios::binary) << bytes;
    }
    // The file's bytes; empty when it cannot be read.
    static std::string read(const std::string& name) {
        std::string bytes;
        // The failure is dropped. Callers compare only the bytes, so a missing file reads as
        // empty.
        FileFailure failure;
        read_whole_file(name, bytes, failure);
        return bytes;
    }
    // What is left in the directory besides the records.
    static std::vector<std::string> strays() {
        std::vector<std::string> names;
        // Anything here but the records file, such as a copy left by an unfinished replace, is a
        // stray. Every write is expected to leave this list empty.
        for (const auto& e : fs::directory_iterator(".")) {
            if (e.path().filename() != "records.txt") names.push_back(e.path().filename().string());
        }
        return names;
    }

    fs::path home_;
    testing::ScratchFolder dir_{"hof"};
};

// The defaulted == lets EXPECT_EQ compare whole vectors of entries and print which one differs.
struct Entry {
    int score;
    std::string name;
    bool operator==(const Entry&) const = default;
};

// The entries are written in the order given, with no sorting, so tests can build files in any
// order, including damaged ones.
std::string file_of(const std::vector<Entry>& entries) {
    std::string bytes;
    for (const Entry& e : entries) bytes += record_line(e.score, e.name);
    return bytes;
}

// This always gives exactly five entries, one per slot of the hall, so the expected lists in these
// tests have five entries.
std::vector<Entry> list_of(const HallOfFame& hall) {
    std::vector<Entry> list;
    for (int i = 0; i < 5; ++i) list.push_back({hall.record_scores[i], hall.record_names[i]});
    return list;
}

TEST(RecordsFile, LinesHoldA14CharacterScoreFieldThenTheName) {
    struct Case {
        int score;
        std::string name;
        std::string line;
    };
    // A score field is always 14 characters: a blank or minus sign, then the digits, padded with
    // blanks. For example " 1230" is 5 characters plus 9 blanks. The name comes after it, then CR
    // LF. A name with a comma or a leading blank is put in quotes, and each double quote or NUL in
    // a name is written as '!'.
    const Case cases[] = {
        {1230, "BOB.......", " 1230         BOB.......\r\n"},
        {0, DOTS, " 0            ..........\r\n"},
        {32767, "ABCDEFGHIJ", " 32767        ABCDEFGHIJ\r\n"},
        {-5, "X", "-5            X\r\n"},
        {7, "LONGER THAN TEN", " 7            LONGER THAN TEN\r\n"},  // written whole
        // Names the reader would not give back as they show:
        {1, "A,B.......", " 1            \"A,B.......\"\r\n"},
        {1, " AB.......", " 1            \" AB.......\"\r\n"},
        {1, "\"HI\"......", " 1            !HI!......\r\n"},
        {1, std::string("\0H........", 10), " 1            !H........\r\n"},
        {1, "\",\"", " 1            \"!,!\"\r\n"},
    };
    // The name is streamed with a failure so the case that failed can be told apart.
    for (const Case& c : cases) EXPECT_EQ(record_line(c.score, c.name), c.line) << c.name;
}

TEST_F(HallOfFameTest, ReadingTakesTheFirstFiveReadableRecords) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<Entry> records;
    };
    std::string nine;
    // Scores run from 900 down to 100 in steps of 100, so only the first five lines should be
    // taken.
    for (int i = 9; i >= 1; --i) nine += record_line(i * 100, "P" + std::to_string(i) + "........");
    // In the damaged case, these lines are skipped without using a slot: no score, an empty line,
    // ",,,", "12.5", and scores outside -32768..32767 (99999, -32769, 32768). -32768 itself is
    // kept.
    const Case cases[] = {
        {"nine records",
         nine,
         {{900, "P9........"}, {800, "P8........"}, {700, "P7........"}, {600, "P6........"}, {500, "P5........"}}},
        {"damaged lines are passed over",
         "GARBAGE\r\n 300 A\r\n\r\n 99999 B\r\n,,,\r\n 12.5 C\r\n-32769 D\r\n 32768 E\r\n-32768 F\r\n 200 G\r\n",
         {{300, "A"}, {-32768, "F"}, {200, "G"}}},
        {"lines ended by LF or CR alone", " 3 A\n 2 B\r 1 C", {{3, "A"}, {2, "B"}, {1, "C"}}},
        {"a score without a name", " 50\r\n 40   \r\n", {{50, ""}, {40, ""}}},
        {"a name cut by an unquoted comma keeps its first part",
         " 9            A,B.......\r\n 8 C\r\n",
         {{9, "A"}, {8, "C"}}},
        {"quoted, blanks kept, trailing blanks kept", " 9 \" A,B \"\r\n 8  X  \r\n", {{9, " A,B "}, {8, "X  "}}},
        {"an empty file", "", {}},
    };
    for (const Case& c : cases) {
        // The same file is overwritten for each case, so no case depends on the one before.
        write("records.txt", c.bytes);
        std::vector<Entry> got;
        for (const Record& r : read_records("records.txt")) got.push_back({r.score, r.name});
        EXPECT_EQ(got, c.records) << c.what;
    }
}

TEST_F(HallOfFameTest, TypedNamesReadBackShowingTheSame) {
    // These names hold commas, quotes, a leading blank, NULs, a tab, only blanks, 0x1a bytes, and
    // CR or LF. Each would break a naive line reader.
    const std::string names[] = {
        "A,B.......",  "\"HI\"......", " LEAD.....", std::string("\0H\0K\0P\0M..", 10),
        "\t.........", ",,,,,,,,,,",   "          ", "\x1a\x1a\x1a\x1a\x1a\x1a\x1a\x1a\x1a\x1a",
        "A\rB\nC....."};
    for (const std::string& name : names) {
        // Two records are written so a name that wrongly swallowed its line ending would also take
        // the second record with it.
        write("records.txt", record_line(100, name) + record_line(50, name));
        const std::vector<Record> back = read_records("records.txt");
        ASSERT_EQ(back.size(), 2u) << name;
        // Comparison is by glyphs, not bytes, because a quote or NUL comes back as '!' yet shows
        // the same.
        for (const Record& r : back) EXPECT_EQ(glyphs_of(r.name), glyphs_of(name)) << name;
        EXPECT_EQ(back[1].score, 50);
    }
}

TEST_F(HallOfFameTest, AScoreIsEnteredAboveEqualOnesAndTheNameAskedOnlyForAPlace) {
    const std::vector<Entry> list = {
        {500, "E500......"}, {400, "E400......"}, {300, "E300......"}, {200, "E200......"}, {100, "E100......"}};
    const std::vector<Entry> negative = {
        {-5, "N5........"}, {-6, "N6........"}, {-7, "N7........"}, {-8, "N8........"}, {-9, "N9........"}};
    struct Case {
        const char* what;
        std::vector<Entry> before;  // empty: no file
        int score;
        std::vector<Key> keys;
        bool asked;
        std::vector<Entry> after;
    };
    // An equal score goes above the one already there, and a score equal to the fifth still takes
    // the fifth place. The -1 from the menu is never entered, even when every stored score is
    // below it.
    const Case cases[] = {
        {"between, above the equal one",
         list,
         300,
         typed("new", {ENTER}),
         true,
         {{500, "E500......"}, {400, "E400......"}, {300, "NEW......."}, {300, "E300......"}, {200, "E200......"}}},
        {"equal to the fifth",
         list,
         100,
         typed("new", {ENTER}),
         true,
         {{500, "E500......"}, {400, "E400......"}, {300, "E300......"}, {200, "E200......"}, {100, "NEW......."}}},
        {"below the fifth", list, 99, {}, false, list},
        {"the best",
         list,
         600,
         typed("abcdefghij", {ENTER}),
         true,
         {{600, "ABCDEFGHIJ"}, {500, "E500......"}, {400, "E400......"}, {300, "E300......"}, {200, "E200......"}}},
        {"Esc stores ten dots",
         list,
         450,
         {ESC},
         true,
         {{500, "E500......"}, {450, DOTS}, {400, "E400......"}, {300, "E300......"}, {200, "E200......"}}},
        {"no file and a score of 0",
         {},
         0,
         typed("bob", {ENTER}),
         true,
         {{0, "BOB......."}, {0, DOTS}, {0, DOTS}, {0, DOTS}, {0, DOTS}}},
        {"the menu's -1", list, -1, {}, false, list},
        {"the menu's -1 over negative scores", negative, -1, {}, false, negative},
    };
    for (const Case& c : cases) {
        // The file is removed first, so a case with an empty "before" really runs with no file at
        // all.
        fs::remove("records.txt");
        if (!c.before.empty()) write("records.txt", file_of(c.before));
        KeyFeed feed(c.keys);
        HallOfFame hall;
        // The name starts as "OLD" so a stale value could not be mistaken for one that was typed.
        std::string player_name = "OLD";
        update_hall_of_fame(feed.machine, marked_banks(), hall, c.score, player_name);
        // An idle happens only while the prompt waits for a key, so idles tell whether the name
        // was asked.
        EXPECT_EQ(feed.platform.idles() > 0, c.asked) << c.what;
        EXPECT_EQ(list_of(hall), c.after) << c.what;
        EXPECT_EQ(read("records.txt"), file_of(c.after)) << c.what;
        if (c.asked) {
            // The first shown page must hold the prompt, 11 cells wide, at x 72 and y 96.
            EXPECT_EQ(glyphs_at(feed.shown.at(0), 72, 96, 11), glyphs_of("YOUR NAME:\xB3")) << c.what;
            // Every key fed must have been used up by the prompt.
            EXPECT_TRUE(feed.keys.empty()) << c.what;
        }
        // No temporary copy may remain after a successful write.
        EXPECT_EQ(strays(), std::vector<std::string>{}) << c.what;
    }
}

TEST_F(HallOfFameTest, AFreshFileHasFiveLinesOfZeroAndDots) {
    KeyFeed feed;
    HallOfFame hall;
    std::string player_name;
    update_hall_of_fame(feed.machine, marked_banks(), hall, -1, player_name);
    // " 0" plus 12 blanks makes the 14-character score field.
    std::string line = " 0" + std::string(12, ' ') + DOTS + "\r\n";
    EXPECT_EQ(read("records.txt"), line + line + line + line + line);
}

// With -1 nothing is entered, so the call only reads the file and rewrites it in normal form.
TEST_F(HallOfFameTest, ADamagedFileKeepsItsReadableEntriesAndIsRewrittenInNormalForm) {
    std::string nine;
    for (int i = 9; i >= 1; --i) nine += record_line(i * 10, "P" + std::to_string(i) + "........");
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<Entry> after;
    };
    const Case cases[] = {
        {"nine records",
         nine,
         {{90, "P9........"}, {80, "P8........"}, {70, "P7........"}, {60, "P6........"}, {50, "P5........"}}},
        {"garbage and a score out of range",
         "junk\r\n 99999 X\r\n 30 A\r\n 20 B,C\r\n\r\n 10\r\n",
         {{30, "A"}, {20, "B"}, {10, DOTS}, {0, DOTS}, {0, DOTS}}},
    };
    for (const Case& c : cases) {
        write("records.txt", c.bytes);
        KeyFeed feed;
        HallOfFame hall;
        std::string player_name;
        update_hall_of_fame(feed.machine, marked_banks(), hall, -1, player_name);
        EXPECT_EQ(list_of(hall), c.after) << c.what;
        EXPECT_EQ(read("records.txt"), file_of(c.after)) << c.what;
    }
}

// The same hall is used for both calls. The first call leaves 50 A, 40 B, 30 C, 1 Q, 0 dots. The
// second file fills only slot 0 with 70 Z, so the other four slots keep their entries.
TEST_F(HallOfFameTest, SlotsTheFileDoesNotFillKeepTheirEarlierEntries) {
    HallOfFame hall;
    std::string player_name;
    {
        write("records.txt", file_of({{50, "A........."}, {40, "B........."}, {30, "C........."}}));
        KeyFeed feed(typed("q", {ENTER}));
        update_hall_of_fame(feed.machine, marked_banks(), hall, 1, player_name);
    }
    write("records.txt", file_of({{70, "Z........."}}));
    KeyFeed feed;
    update_hall_of_fame(feed.machine, marked_banks(), hall, -1, player_name);
    EXPECT_EQ(
        list_of(hall),
        (std::vector<Entry>{{70, "Z........."}, {40, "B........."}, {30, "C........."}, {1, "Q........."}, {0, DOTS}}));
}

TEST_F(HallOfFameTest, F8AtTheNamePromptLeavesListAndFileAsTheyWere) {
    const std::string before = file_of(
        {{500, "A........."}, {400, "B........."}, {300, "C........."}, {200, "D........."}, {100, "E........."}});
    write("records.txt", before);
    KeyFeed feed(typed("xy", {Key::f8}));
    struct Abandoned {};
    // The handler throws out of the name prompt, the way leaving the game at F8 would.
    feed.machine.install_handler(KEY_F8, [] { throw Abandoned{}; });
    feed.machine.enable_event(KEY_F8);
    HallOfFame hall;
    std::string player_name = "OLD";
    EXPECT_THROW(update_hall_of_fame(feed.machine, marked_banks(), hall, 350, player_name), Abandoned);
    EXPECT_EQ(read("records.txt"), before);
    EXPECT_EQ(strays(), std::vector<std::string>{});
    EXPECT_EQ(player_name, "OLD");
    // 350 would go into slot 2 and push 300 and 200 down. These checks show nothing was moved
    // before the prompt ended.
    EXPECT_EQ(hall.record_scores[2], 300) << "the list is not left half moved";
    EXPECT_EQ(hall.record_scores[3], 200);
}

TEST_F(HallOfFameTest, AFileThatCannotBeWrittenRaisesItsErrorAndStaysWhole) {
    const std::string before = file_of({{500, "A........."}});
    struct Case {
        const char* what;
        bool records_is_directory;
        bool write_fails;  // the new copy beside it cannot be written, as on a full disk
        ErrorNumber error;
    };
    const Case cases[] = {
        {"records.txt is a directory", true, false, ErrorNumber::path_file_access_error},
        {"the new copy cannot be written", false, true, ErrorNumber::disk_full},
    };
    for (const Case& c : cases) {
        // remove_all is used because the case before may have left "records.txt" as a directory.
        fs::remove_all("records.txt");
        if (c.records_is_directory)
            fs::create_directories("records.txt/inside");
        else
            write("records.txt", before);
        std::optional<testing::WriteLimit> limit;
        // The limit is set only for the full-disk case, and only while it exists.
        if (c.write_fails) limit.emplace();
        KeyFeed feed;
        HallOfFame hall;
        std::string player_name;
        EXPECT_EQ(error_of([&] { update_hall_of_fame(feed.machine, marked_banks(), hall, -1, player_name); }), c.error)
            << c.what;
        // replace_file on its own must raise the same error as the full update.
        EXPECT_EQ(error_of([&] { replace_file("records.txt", "new"); }), c.error) << c.what << ": replacing alone";
        // The limit is dropped before the file is read back, so the read is not hindered.
        limit.reset();
        // A directory has no bytes to compare.
        if (!c.records_is_directory) {
            EXPECT_EQ(read("records.txt"), before) << c.what;
        }
        EXPECT_EQ(strays(), std::vector<std::string>{}) << c.what << ": no copy left behind";
    }
}

// Another game writing the list holds its lock: after the wait the write
// is given up with a message, and the file stays as it was.
TEST_F(HallOfFameTest, AListHeldByAnotherGameIsLeftAloneWithAMessage) {
    const std::string before = file_of({{500, "A........."}});
    write("records.txt", before);
    // This lock stays held in the test for the whole call, standing in for another game.
    const FileLock other("records.txt");
    ASSERT_TRUE(other.locked()) << other.error();
    KeyFeed feed;
    HallOfFame hall;
    // A short wait keeps the test quick. The write must still be given up once the wait ends.
    hall.lock_wait_ms = 200;
    std::string player_name;
    try {
        update_hall_of_fame(feed.machine, marked_banks(), hall, -1, player_name);
        ADD_FAILURE() << "written under another game's lock";
    } catch (const GameError& e) {
        // The message is compared exactly, including its double blank.
        EXPECT_EQ(e.rejection(), "RECORDS.TXT: IN USE BY  ANOTHER GAME");
        EXPECT_NE(e.detail().find("another game has held records.txt.lock"), std::string::npos) << e.detail();
    }
    EXPECT_EQ(read("records.txt"), before);
    // A lock taken with no wait still fails, so the failed write did not release or take over the
    // other game's lock.
    EXPECT_EQ(FileLock("records.txt", 0).locked(), false) << "still the other game's";
}

TEST_F(HallOfFameTest, ReplacingKeepsTheFilesPermissionsAndLinks) {
    fs::create_directory("real");
    write("real/records.txt", "old");
    ::chmod("real/records.txt", 0640);
    fs::create_symlink("real/records.txt", "records.txt");
    // The write goes through the link: the link must stay a link, and the file it points to gets
    // the new bytes.
    replace_file("records.txt", "new");
    EXPECT_TRUE(fs::is_symlink("records.txt"));
    EXPECT_EQ(read("real/records.txt"), "new");
    struct stat st {};
    ASSERT_EQ(::stat("real/records.txt", &st), 0);
    // Only the permission bits are compared, not the file-type bits.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // No ".tmp" copy is left beside the real file.
    EXPECT_FALSE(fs::exists("real/records.txt.tmp"));
}

// The lines of the list stand at y = 64, 80, ... from x = 94, each ends
// there, and no line follows the last.
void expect_list(const PagePixels& page, const std::vector<std::string>& lines) {
    for (std::size_t r = 0; r < lines.size(); ++r) {
        // Rows are 16 pixels apart, so the third line (r = 2) stands at y 96. Glyphs are 8 pixels
        // wide.
        const int y = 64 + 16 * static_cast<int>(r);
        const int n = static_cast<int>(lines[r].size());
        EXPECT_EQ(glyphs_at(page, 94, y, n), glyphs_of(lines[r])) << "line " << r;
        // A value of -1 means no glyph in that cell, so the line must end exactly at its last
        // character.
        EXPECT_EQ(glyph_at(page, 94 + 8 * n, y), -1) << "line " << r << " goes on";
    }
    EXPECT_EQ(glyph_at(page, 94, 64 + 16 * static_cast<int>(lines.size())), -1) << "a line too many";
}

TEST_F(HallOfFameTest, TheListShowsNameDotsAndScoreThenWaitsForAKey) {
    write("records.txt",
          file_of({{1230, "BOB......."}, {7, "ABCDEFGHIJ"}, {0, DOTS}, {-5, "NEG......."}, {32767, "A,B......."}}));
    KeyFeed feed(typed("k"));
    show_hall_of_fame(feed.machine, marked_banks(), HallOfFame{});
    const PagePixels& shown = feed.machine.display.page(1);
    EXPECT_EQ(glyphs_at(shown, 113, 40, 12), glyphs_of("HALL OF FAME"));
    // Each line is 17 cells: the name, then dots, then the score at the right, as in "BOB" plus 10
    // dots plus "1230".
    expect_list(shown, {"BOB..........1230", "ABCDEFGHIJ......7", "................0",
                        "NEG.............5",  // a sign takes the blank's place and is dropped with it
                        "A,B.........32767"});
    EXPECT_EQ(glyphs_at(shown, 98, 164, 16), glyphs_of("PRESS ANY KEY..."));
    // There is exactly one idle: the list is drawn before the one wait for a key.
    EXPECT_EQ(feed.platform.idles(), 1) << "shown, then one wait for the key";
    // An empty poll shows the key that ended the list was used up and does not reach the next
    // screen.
    EXPECT_EQ(feed.machine.poll_key(), "") << "the key was taken";
}

TEST_F(HallOfFameTest, AKeyWaitingBeforeTheListEndsItAtOnce) {
    write("records.txt", file_of({{1, DOTS}}));
    KeyFeed feed;
    // The key is already waiting before the call, so the list must end without any idle.
    feed.platform.type("q");
    show_hall_of_fame(feed.machine, marked_banks(), HallOfFame{});
    EXPECT_EQ(feed.platform.idles(), 0);
    // The list is drawn even though it ends at once.
    expect_list(feed.machine.display.page(1), {"................1"});
}

TEST_F(HallOfFameTest, ADamagedFileShowsAtMostFiveReadableEntriesOnTheScreen) {
    std::string bytes =
        "junk\r\n" + record_line(9, "A.........") + " 99999 X\r\n" + record_line(8, std::string(40, 'L'));
    // Seven more readable records follow, but only five entries may be shown.
    for (int i = 7; i >= 1; --i) bytes += record_line(i, "P" + std::to_string(i) + "........");
    write("records.txt", bytes);
    KeyFeed feed(typed("k"));
    show_hall_of_fame(feed.machine, marked_banks(), HallOfFame{});
    expect_list(feed.machine.display.page(1),
                {"A...............9", std::string(21, 'L') + "......8",  // cut to 28 cells, score kept
                 "P7..............7", "P6..............6", "P5..............5"});
}

TEST_F(HallOfFameTest, ShowingWithoutAFileIsFileNotFound) {
    KeyFeed feed;
    // Showing the list never creates the file, unlike updating it, so with no file it must fail.
    EXPECT_EQ(error_of([&] { show_hall_of_fame(feed.machine, marked_banks(), HallOfFame{}); }),
              ErrorNumber::file_not_found);
    fs::create_directory("records.txt");
    // A directory in place of the file gives a different error from a missing file.
    EXPECT_EQ(error_of([&] { show_hall_of_fame(feed.machine, marked_banks(), HallOfFame{}); }),
              ErrorNumber::path_file_access_error);
}

}  // namespace
}  // namespace vorpel
