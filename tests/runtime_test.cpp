// The checked integers and tables, the random generator, and the mapping of
// the system's file failures to the game's error numbers.

#include <gtest/gtest.h>

#include "error_of.h"
#include "scratch_folder.h"

#include <filesystem>
#include <fstream>

#include "runtime/files.h"
#include "runtime/game_error.h"
#include "runtime/int16.h"
#include "runtime/random.h"
#include "runtime/table.h"

namespace vorpel {
namespace {

using testing::error_of;

TEST(Int16, ArithmeticOutsideTheRangeIsOverflow) {
    Int16 score = 32760;
    // 32760 + 8 = 32768 is one past the Int16 maximum.
    EXPECT_EQ(error_of([&] { score += 8; }), ErrorNumber::overflow);
    // The failed += leaves the variable untouched rather than wrapped around.
    EXPECT_EQ(score, 32760) << "a failed store leaves the value";
    Int16 low = -32768;
    // Negating -32768 would give 32768, which does not fit.
    EXPECT_EQ(error_of([&] { low = -low; }), ErrorNumber::overflow);
    EXPECT_EQ(error_of([&] { (void)(low - 1); }), ErrorNumber::overflow);
    EXPECT_EQ(error_of([&] {
                  // 200 * 200 = 40000 overflows even as a temporary that is never stored.
                  Int16 x = 200;
                  (void)(x * x);
              }),
              ErrorNumber::overflow);
    Int16 fine = 32759;
    // 32759 + 8 = 32767 reaches the maximum exactly and is allowed.
    fine += 8;
    EXPECT_EQ(fine, 32767);
}

TEST(Int16, StoringARealRoundsHalfToEven) {
    struct Case {
        double real;
        int stored;
    };
    // Only exact halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. 1.4999 is no tie
    // and rounds down.
    const Case cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {1.4999, 1}, {0.5, 0}, {32767.4, 32767}};
    for (const Case& c : cases) EXPECT_EQ(Int16::from_real(c.real), c.stored) << c.real;
    // 32767.5 is a tie whose even neighbour is 32768, out of range. -32768.6 rounds to -32769.
    EXPECT_EQ(error_of([] { (void)Int16::from_real(32767.5); }), ErrorNumber::overflow);
    EXPECT_EQ(error_of([] { (void)Int16::from_real(-32768.6); }), ErrorNumber::overflow);
}

TEST(Table, IndexOutsideIsSubscriptError) {
    // Valid indices are 0 to 4, so 5 and -1 are both out of range.
    Table<Int16, 5> t;
    t[4] = 7;
    EXPECT_EQ(t[4], 7);
    EXPECT_EQ(error_of([&] { (void)t[5]; }), ErrorNumber::subscript_out_of_range);
    EXPECT_EQ(error_of([&] { (void)t[-1]; }), ErrorNumber::subscript_out_of_range);
    Table<Table<Int16, 3>, 2> grid;
    // The inner table's bound is checked too: grid[1] is fine, but index 3 of a three-element
    // table is not.
    EXPECT_EQ(error_of([&] { grid[1][3] = 1; }), ErrorNumber::subscript_out_of_range);
}

TEST(Random, SeededSequencesReplayAndStayInRange) {
    RandomState a = seeded_random(1234.56);
    std::vector<float> first;
    for (int i = 0; i < 1000; ++i) first.push_back(random_unit(a));
    RandomState b = seeded_random(1234.56);
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(random_unit(b), first[static_cast<std::size_t>(i)]);
    // After the same 1000 draws, the two states are equal as values, not just their outputs.
    EXPECT_EQ(a, b);
    for (float r : first) {
        EXPECT_GE(r, 0.0f);
        EXPECT_LT(r, 1.0f);
    }
    RandomState c = seeded_random(1234.57);
    // Seeds only 0.01 apart give different first draws.
    EXPECT_NE(random_unit(c), first[0]) << "another clock reading plays differently";
}

TEST(Random, AStateIsAPlainValueThatGoesOnFromWhereItWasCopied) {
    RandomState r = seeded_random(3);
    for (int i = 0; i < 10; ++i) random_unit(r);
    RandomState copy = r;
    // A copied state goes on with exactly the draws the original makes, so a state can be saved
    // and restored by assignment.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(random_unit(copy), random_unit(r));
}

TEST(Random, AScriptDrivesItsOwnStateOnlyAndEndsWithItsScope) {
    RandomState scripted = seeded_random(5), other = seeded_random(5), alone = seeded_random(5);
    const RandomState before = scripted;
    {
        // A script binds to one state only, and the scopes end in the opposite order to how they
        // began.
        ScriptedRandom outer(scripted, {0.25f, 0.5f});
        EXPECT_EQ(random_unit(scripted), 0.25f);
        EXPECT_EQ(random_unit(other), random_unit(alone)) << "another state draws from its sequence";
        {
            ScriptedRandom inner(other, {0.75f});
            EXPECT_EQ(random_unit(other), 0.75f);
            EXPECT_EQ(random_unit(scripted), 0.5f);
            EXPECT_EQ(inner.used(), 1u);
        }
        EXPECT_EQ(random_unit(other), random_unit(alone)) << "the inner script has ended";
        // Past its values, a script still counts each draw but returns 0.
        EXPECT_EQ(random_unit(scripted), 0.0f) << "past its values a script draws 0";
        // Three draws came from the outer script: 0.25, 0.5 and the 0 past its end.
        EXPECT_EQ(outer.used(), 3u);
    }
    // Scripted draws never advance the real sequence, so after both scopes it continues as a fresh
    // seed would.
    EXPECT_EQ(scripted, before) << "scripted draws leave the sequence where it was";
    RandomState fresh = seeded_random(5);
    EXPECT_EQ(random_unit(scripted), random_unit(fresh));
}

class Files : public ::testing::Test {
protected:
    std::string path(const std::string& leaf) const { return (dir_ / leaf).string(); }
    // The temporary ofstream is flushed and closed at the end of the statement, so the file is
    // complete before the next line reads it.
    void write(const std::string& leaf, const std::string& text) const { std::ofstream(dir_ / leaf) << text; }
    testing::ScratchFolder dir_{"files"};
};

TEST_F(Files, FailuresMapToTheGameErrors) {
    std::filesystem::create_directories(dir_ / "sub");
    struct Case {
        std::string name;
        FileMode mode;
        ErrorNumber error;
    };
    const Case cases[] = {
        {path("missing.txt"), FileMode::read, ErrorNumber::file_not_found},
        {path("nodir/level.txt"), FileMode::read, ErrorNumber::path_not_found},
        {path("nodir/level.txt"), FileMode::write, ErrorNumber::path_not_found},
        {path("sub"), FileMode::read, ErrorNumber::path_file_access_error},
        {path(std::string(300, 'x')), FileMode::read, ErrorNumber::bad_file_name},
        {"", FileMode::read, ErrorNumber::bad_file_name},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(error_of([&] { (void)open_game_file(c.name, c.mode); }), c.error) << c.name;
        // read_game_file only reads, so it is checked just for the read cases and must map each
        // failure the same way.
        if (c.mode == FileMode::read) {
            EXPECT_EQ(error_of([&] { (void)read_game_file(c.name); }), c.error) << c.name << ": whole";
        }
    }
}

// The player reads the number and its classic name; only the errors of a
// file the player can mend send the game back to the menu.
TEST(GameErrors, ShowTheirNumberAndNameAndOnlyFileErrorsAreMendable) {
    const struct {
        ErrorNumber number;
        const char* shown;
        bool file_error;
    } cases[] = {
        {ErrorNumber::illegal_function_call, "error 5 (illegal function call)", false},
        {ErrorNumber::overflow, "error 6 (overflow)", false},
        {ErrorNumber::subscript_out_of_range, "error 9 (subscript out of range)", false},
        {ErrorNumber::type_mismatch, "error 13 (type mismatch)", false},
        {ErrorNumber::bad_file_name_or_number, "error 52 (bad file name or number)", false},
        {ErrorNumber::file_not_found, "error 53 (file not found)", true},
        {ErrorNumber::device_io_error, "error 57 (device I/O error)", true},
        {ErrorNumber::disk_full, "error 61 (disk full)", true},
        {ErrorNumber::input_past_end_of_file, "error 62 (input past end of file)", false},
        {ErrorNumber::bad_file_name, "error 64 (bad file name)", true},
        {ErrorNumber::too_many_files, "error 67 (too many files)", true},
        {ErrorNumber::path_file_access_error, "error 75 (path/file access error)", true},
        {ErrorNumber::path_not_found, "error 76 (path not found)", true},
    };
    for (const auto& c : cases) {
        // With an empty file name, no ": name" suffix is added.
        EXPECT_EQ(std::string(GameError(c.number, "").what()), c.shown);
        EXPECT_EQ(std::string(GameError(c.number, "x.txt").what()), std::string(c.shown) + ": x.txt");
        EXPECT_EQ(is_file_error(c.number), c.file_error) << c.shown;
    }
}

TEST_F(Files, TypedNamesFindFilesWhateverTheirCase) {
    write("mylevels.txt", "1");
    write("Exact.TXT", "2");
    write("EXACT.txt", "3");
    // Typed names match files whatever their case, so the typed capitals find the lower-case file.
    EXPECT_EQ(resolve_file_name(path("MYLEVELS.TXT")), path("mylevels.txt"));
    EXPECT_EQ(resolve_file_name(path("EXACT.txt")), path("EXACT.txt")) << "an exact match wins";
    // With no exact match, both EXACT.txt and Exact.TXT fit. EXACT.txt comes first because 'X'
    // (0x58) sorts before 'x' (0x78).
    EXPECT_EQ(resolve_file_name(path("exact.txt")), path("EXACT.txt")) << "otherwise the first in name order";
    // With no match at all, the typed name comes back unchanged.
    EXPECT_EQ(resolve_file_name(path("none.txt")), path("none.txt"));
    // open_game_file resolves the case too, so it reads the '1' written to mylevels.txt.
    auto f = open_game_file(path("MyLevels.Txt"), FileMode::read);
    EXPECT_EQ(std::fgetc(f.get()), '1');
}

}  // namespace
}  // namespace vorpel
