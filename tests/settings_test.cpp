// The settings file: its round trip, and the lines it ignores.

#include "desktop/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "scratch_folder.h"

namespace vorpel {
namespace {

namespace fs = std::filesystem;

// Each test gets a scratch folder of its own, and the settings file sits two folders below it that
// nothing in this fixture creates until write() is called, so the round-trip test relies on
// write_settings making config/vorpel itself.
class SettingsFile : public ::testing::Test {
protected:
    std::string path() const { return (dir / "config" / "vorpel" / "vorpel.conf").string(); }
    // The folders are made first, and the text goes out in binary so that "\r\n" and raw bytes
    // such as \x01\xff reach the file unchanged.
    void write(const std::string& text) const {
        fs::create_directories(fs::path(path()).parent_path());
        std::ofstream(path(), std::ios::binary) << text;
    }
    testing::ScratchFolder dir{"settings"};
};

TEST_F(SettingsFile, WrittenSettingsReadBackTheSameInAFolderMadeForThem) {
    // The two non-default settings put both window sizes at the limits 200 and 16384 that the
    // warnings below name, so each bound must survive a write and a read without a warning.
    for (const Settings& s : {Settings{}, Settings{true, 1280, 960, false}, Settings{false, 200, 16384, true}}) {
        std::string error;
        ASSERT_TRUE(write_settings(path(), s, error)) << error;
        std::ostringstream warnings;
        EXPECT_EQ(read_settings(path(), warnings), s);
        EXPECT_EQ(warnings.str(), "");
    }
}

TEST_F(SettingsFile, AMissingFileMeansTheDefaultsWithoutAWord) {
    std::ostringstream warnings;
    EXPECT_EQ(read_settings(path(), warnings), Settings{});
    EXPECT_EQ(warnings.str(), "");
}

TEST_F(SettingsFile, BrokenAndUnknownLinesAreIgnoredWithOneWarningEach) {
    write(
        "# mine\n"
        "fullscreen = yes\n"
        "\n"
        "volume = 11\n"
        "window_width 900\n"
        "window_width = 99\n"
        "window_height = 720x\n"
        "pause_when_unfocused = perhaps\r\n"
        "window_width=1000\n"
        "window_height =  750  \n"
        "\x01\xff = 1\n");
    std::ostringstream warnings;
    const Settings s = read_settings(path(), warnings);
    EXPECT_EQ(s, (Settings{true, 1000, 750, true}));
    const std::string p = path();
    // Line numbers count every line of the file from 1, blank and comment lines included, and
    // unreadable bytes in a key are quoted as \x escapes.
    EXPECT_EQ(warnings.str(), "vorpel: " + p + " line 4: unknown key 'volume', ignored\n" + "vorpel: " + p +
                                  " line 5: not a 'key = value' line, ignored\n" + "vorpel: " + p +
                                  " line 6: window_width takes a number of pixels from 200 to 16384, not '99', "
                                  "ignored\n" +
                                  "vorpel: " + p +
                                  " line 7: window_height takes a number of pixels from 200 to 16384, not '720x', "
                                  "ignored\n" +
                                  "vorpel: " + p +
                                  " line 8: pause_when_unfocused takes yes or no, not 'perhaps', "
                                  "ignored\n" +
                                  "vorpel: " + p + " line 11: unknown key '\\x01\\xff', ignored\n");
}

// A value of 3 MB is quoted by its first 200 bytes, escaped.
TEST_F(SettingsFile, AHugeValueIsQuotedCut) {
    // The value is 5 bytes of "\x1b[31m" plus 3,000,000 'y's, which is the 3000005 bytes the
    // warning counts. Its first 200 bytes are those 5 plus 195 'y's, and the escape byte is quoted
    // as \x1b.
    write("fullscreen = \x1b[31m" + std::string(3'000'000, 'y') + "\n");
    std::ostringstream warnings;
    EXPECT_EQ(read_settings(path(), warnings), Settings{});
    EXPECT_EQ(warnings.str(), "vorpel: " + path() + " line 1: fullscreen takes yes or no, not '\\x1b[31m" +
                                  std::string(195, 'y') + "... (3000005 bytes)', ignored\n");
}

TEST_F(SettingsFile, AHalfGivenWindowSizeIsNoSize) {
    // A width given without a height is dropped as well: both sizes stay at their defaults.
    write("window_width = 1000\n");
    std::ostringstream warnings;
    EXPECT_EQ(read_settings(path(), warnings), Settings{});
    EXPECT_NE(warnings.str().find("needs both"), std::string::npos) << warnings.str();
}

TEST_F(SettingsFile, AFolderInThePlaceOfTheFileGivesTheDefaultsAndAWarning) {
    // This creates a folder named like the file, so reading must refuse it and writing must fail
    // with a non-empty error.
    fs::create_directories(path());
    std::ostringstream warnings;
    EXPECT_EQ(read_settings(path(), warnings), Settings{});
    EXPECT_NE(warnings.str().find("it is a folder"), std::string::npos) << warnings.str();
    std::string error;
    EXPECT_FALSE(write_settings(path(), Settings{}, error));
    EXPECT_NE(error, "");
}

// The window's shape is kept once it has rested for half a second: a drag
// that resizes it writes once, where it ends; nothing changed, nothing
// written; what has not settled by the end is written then.
TEST_F(SettingsFile, AWindowChangeIsKeptOnceItSettles) {
    // read holds the settings the keeper starts from, and started is the window's shape at that
    // moment; only fullscreen, width and height are watched, while the fourth setting is carried
    // over from read.
    const Settings read{false, 960, 720, false};
    const WindowShape started{false, 960, 720};
    const auto kept = [&] {
        std::ostringstream ignored;
        return fs::exists(path()) ? read_settings(path(), ignored) : Settings{};
    };
    std::ostringstream warnings;
    SettingsKeeper keeper(path(), read, started, warnings);
    // A shape that never differs from the starting one is never due, however long it rests.
    for (int t = 0; t <= 2000; t += 55) keeper.observe(started, t);
    EXPECT_FALSE(fs::exists(path())) << "the shape it started with is not written by itself";

    // A drag from 2000 to 2300 ms, then the window rests.
    for (int t = 2000; t <= 2300; t += 55) keeper.observe({false, 960 + t - 2000, 720}, t);
    // Steps of 55 ms from 2000 stop at 2275, since 2330 is past 2300, so the last width seen is
    // 960 + 275 = 1235. The half second of rest counts from there, which puts the write at 2775
    // and not at 2774.
    const WindowShape dragged{false, 960 + 275, 720};  // as the drag left it at 2275 ms
    keeper.observe(dragged, 2275 + 499);
    EXPECT_FALSE(fs::exists(path())) << "not before it has rested for 500 ms";
    keeper.observe(dragged, 2275 + 500);
    EXPECT_EQ(kept(), (Settings{false, dragged.width, 720, false})) << "the other settings stay as read";

    // The file is removed so that any second write of the same shape would bring it back.
    fs::remove(path());
    for (int t = 2800; t <= 5000; t += 55) keeper.observe(dragged, t);
    keeper.finish(dragged);
    EXPECT_FALSE(fs::exists(path())) << "a kept shape is not written again";

    // The switch to full screen is only 0 ms old at finish, so finish writes it before its 500 ms
    // are up.
    keeper.observe({true, dragged.width, 720}, 5100);
    keeper.finish({true, dragged.width, 720});
    EXPECT_EQ(kept(), (Settings{true, dragged.width, 720, false})) << "at the end, before it settled";
    EXPECT_EQ(warnings.str(), "");
}

TEST_F(SettingsFile, AKeeperWithoutAFileWritesNothingAndOneThatCannotWriteWarnsOncePerChange) {
    std::ostringstream quiet;
    // An empty path means no file: changes and finish pass without a write or a word.
    SettingsKeeper nowhere("", Settings{}, WindowShape{}, quiet);
    nowhere.observe({true, 0, 0}, 0);
    nowhere.observe({true, 0, 0}, 1000);
    nowhere.finish({false, 500, 400});
    EXPECT_EQ(quiet.str(), "");

    fs::create_directories(path());  // a folder where the file goes
    std::ostringstream warnings;
    SettingsKeeper keeper(path(), Settings{}, WindowShape{}, warnings);
    // The one change to full screen is retried through 3 s of observations and at finish, yet it
    // gives exactly one warning line.
    for (int t = 0; t <= 3000; t += 55) keeper.observe({true, 0, 0}, t);
    keeper.finish({true, 0, 0});
    const std::string said = warnings.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("vorpel: cannot keep the settings: "), std::string::npos) << said;
}

}  // namespace
}  // namespace vorpel
