// The screenshot's file: always a new one, under the first free name of its
// second, never through a link planted under that name; when no name is
// free, a message and nothing written. And its size, capped.

#include "desktop/sdl/screenshot_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "scratch_folder.h"

namespace vorpel {
namespace {

namespace fs = std::filesystem;

const std::time_t WHEN = 1800000000;  // a fixed second, so the names are known

std::string name_of_shot(int n) {
    struct tm local {};
    localtime_r(&WHEN, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    return "vorpel-" + std::string(stamp) + (n > 1 ? "-" + std::to_string(n) : std::string()) + ".png";
}

std::set<std::string> entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

const uint32_t PIXELS[4] = {0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFFFFu};

TEST(ScreenshotFile, APlantedNameIsPassedByAndLeftAlone) {
    // What stands under the first name: each time, the shot takes the
    // second name, and what stood there, and what a link points to, stays.
    const struct {
        const char* planted;
        void (*plant)(const testing::ScratchFolder& dir, const fs::path& first);
        fs::file_type stays;
    } table[] = {
        {"an earlier shot",
         [](const testing::ScratchFolder&, const fs::path& first) { std::ofstream(first) << "earlier"; },
         fs::file_type::regular},
        {"a link to a file",
         [](const testing::ScratchFolder& dir, const fs::path& first) { fs::create_symlink(dir / "victim", first); },
         fs::file_type::symlink},
        {"a link to nothing yet",
         [](const testing::ScratchFolder& dir, const fs::path& first) {
             fs::create_symlink(dir / "made-through-the-link", first);
         },
         fs::file_type::symlink},
        {"a folder", [](const testing::ScratchFolder&, const fs::path& first) { fs::create_directory(first); },
         fs::file_type::directory},
    };
    for (const auto& row : table) {
        const testing::ScratchFolder dir("screenshot");
        const fs::path shots = dir / "shots";
        fs::create_directories(shots);
        const fs::path first = shots / name_of_shot(1);
        dir.write("victim", "precious");
        row.plant(dir, first);
        std::string message;
        const std::string path = save_screenshot(shots.string(), WHEN, 2, 2, PIXELS, message);
        EXPECT_EQ(path, (shots / name_of_shot(2)).string()) << row.planted;
        EXPECT_EQ(message, "screenshot saved as " + path) << row.planted;
        EXPECT_EQ(dir.read("victim"), "precious") << row.planted;
        EXPECT_FALSE(fs::exists(dir / "made-through-the-link")) << row.planted;
        EXPECT_EQ(fs::symlink_status(first).type(), row.stays) << row.planted;
        if (row.stays == fs::file_type::regular) {
            EXPECT_EQ(testing::file_bytes(first), "earlier");
        }
        EXPECT_GT(fs::file_size(path), 8u) << row.planted;
    }
}

TEST(ScreenshotFile, WhenEveryNameOfTheSecondIsTakenNothingIsWritten) {
    const testing::ScratchFolder dir("screenshot");
    // All but the last taken: the last is used.
    for (int n = 1; n < MAX_SHOTS_PER_SECOND; ++n) dir.write(name_of_shot(n), "");
    std::string message;
    EXPECT_EQ(save_screenshot(dir.path().string(), WHEN, 2, 2, PIXELS, message),
              (dir / name_of_shot(MAX_SHOTS_PER_SECOND)).string());
    // Now none is free; the last one a link, which is not followed either.
    fs::remove(dir / name_of_shot(MAX_SHOTS_PER_SECOND));
    fs::create_symlink(dir / "elsewhere.png", dir / name_of_shot(MAX_SHOTS_PER_SECOND));
    const std::set<std::string> before = entries(dir.path());
    EXPECT_EQ(save_screenshot(dir.path().string(), WHEN, 2, 2, PIXELS, message), "");
    EXPECT_EQ(message, "cannot save the screenshot: the folder " + dir.path().string() + " already holds " +
                           name_of_shot(1) + " to " + name_of_shot(MAX_SHOTS_PER_SECOND));
    EXPECT_EQ(entries(dir.path()), before);
    EXPECT_EQ(dir.read(name_of_shot(7)), "");
}

TEST(ScreenshotFile, FoldersThatCannotHoldIt) {
    const testing::ScratchFolder dir("screenshot");
    dir.write("a-file", "");
    fs::create_directory(dir / "locked");
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const struct {
        std::string folder;
        std::string message_starts;  // the rest is the system's reason
    } table[] = {
        {"", "cannot save the screenshot: there is no pictures folder (HOME is unset)"},
        {(dir / "a-file" / "Vorpel").string(),
         "cannot save the screenshot: cannot make the folder " + (dir / "a-file" / "Vorpel").string() + ": "},
        // Root may write anywhere: the case shows only for a player.
        {(dir / "locked").string(), ::geteuid() == 0 ? "screenshot saved as "
                                                     : "cannot save the screenshot: cannot create " +
                                                           (dir / "locked" / name_of_shot(1)).string() + ": "},
    };
    for (const auto& row : table) {
        std::string message;
        const std::string path = save_screenshot(row.folder, WHEN, 2, 2, PIXELS, message);
        EXPECT_EQ(message.substr(0, row.message_starts.size()), row.message_starts) << row.folder;
        EXPECT_EQ(path.empty(), row.message_starts.rfind("cannot", 0) == 0) << row.folder;
    }
}

TEST(ScreenshotFile, NamesInTheMessageAreEscapedAndCut) {
    const testing::ScratchFolder dir("screenshot");
    // A control character (an escape that would start a terminal's command).
    std::string message;
    const fs::path odd = dir / "odd\x1B[2Jname";
    ASSERT_NE(save_screenshot(odd.string(), WHEN, 2, 2, PIXELS, message), "");
    EXPECT_EQ(message, "screenshot saved as " + (dir / "odd\\x1b[2Jname" / name_of_shot(1)).string());
    // A long folder name: its end, with the file's own name, is shown.
    fs::path deep = dir.path();
    for (int i = 0; i < 12; ++i) deep /= std::string(40, static_cast<char>('a' + i));
    const std::string path = save_screenshot(deep.string(), WHEN, 2, 2, PIXELS, message);
    ASSERT_NE(path, "");
    // Its last 160 bytes.
    EXPECT_EQ(message, "screenshot saved as ..." + path.substr(path.size() - 160));
    EXPECT_NE(message.find(name_of_shot(1)), std::string::npos);
}

TEST(ScreenshotFile, ALargeWindowIsShotAtTheLargestSize) {
    const struct {
        int shown_w, shown_h, w, h;
    } table[] = {
        {320, 240, 320, 240},     {960, 720, 960, 720},     {1000, 750, 1000, 750},   {2560, 1920, 2560, 1920},
        {2561, 1920, 2560, 1920}, {2560, 1921, 2560, 1920}, {3000, 2250, 2560, 1920}, {16384, 12288, 2560, 1920},
    };
    for (const auto& row : table) {
        const ShotSize size = shot_size(row.shown_w, row.shown_h);
        EXPECT_EQ(size.w, row.w) << row.shown_w << " x " << row.shown_h;
        EXPECT_EQ(size.h, row.h) << row.shown_w << " x " << row.shown_h;
    }
}

}  // namespace
}  // namespace vorpel
