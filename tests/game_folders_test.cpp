// Where the files are looked up: the game folder, the per-user data folder,
// the installed data folder; where the records, the settings and the
// screenshots go.

#include "runtime/game_folders.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "file_bytes.h"
#include "level_fixture.h"
#include "run_program.h"
#include "scratch_folder.h"

namespace vorpel {
namespace {

namespace fs = std::filesystem;

// A home, a current folder and an install under one temporary folder.
class Folders : public ::testing::Test {
protected:
    void SetUp() override {
        for (const fs::path& p : {here(), user(), installed(), root / "prefix" / "bin"}) fs::create_directories(p);
        sources.home = (root / "home").string();
        sources.program = (root / "prefix" / "bin" / "vorpel").string();
    }
    fs::path here() const { return root / "here"; }
    fs::path user() const { return root / "home" / ".local" / "share" / "vorpel"; }
    fs::path installed() const { return root / "prefix" / "share" / "vorpel"; }
    static void put(const fs::path& file, const std::string& text = "x") { std::ofstream(file) << text; }
    // Works the folders out as a program started in here() does.
    GameFolders locate() {
        sources.current = here().string();
        return GameFolders::locate(sources);
    }

    testing::ScratchFolder root{"folders"};
    FolderSources sources;
};

TEST_F(Folders, DataFilesComeFromTheFirstPlaceThatHoldsThem) {
    struct Case {
        bool in_here, in_user, in_installed;
        std::string expected;  // relative to root
    } cases[] = {
        {true, true, true, "here/demo.txt"},
        {false, true, true, "home/.local/share/vorpel/demo.txt"},
        {false, false, true, "prefix/share/vorpel/demo.txt"},
        {false, true, false, "home/.local/share/vorpel/demo.txt"},
        {false, false, false,
         "here/demo.txt"},  // nowhere: the current folder's, so that its absence is reported as ever
    };
    for (const Case& c : cases) {
        for (const fs::path& dir : {here(), user(), installed()}) fs::remove(dir / "demo.txt");
        if (c.in_here) put(here() / "demo.txt");
        if (c.in_user) put(user() / "demo.txt");
        if (c.in_installed) put(installed() / "demo.txt");
        const GameFolders folders = locate();
        EXPECT_EQ(folders.data_file("demo.txt"), (root / c.expected).string())
            << c.in_here << c.in_user << c.in_installed;
    }
    // The game's own current folder, ".", names its files plainly, as messages always showed them.
    EXPECT_EQ(GameFolders().data_file("no such file.txt"), "no such file.txt");
}

TEST_F(Folders, AFileIsFoundWhateverTheCaseOfItsLettersOnDisk) {
    put(user() / "DEMO.TXT");
    EXPECT_EQ(locate().data_file("demo.txt"), (user() / "DEMO.TXT").string());
}

TEST_F(Folders, XdgDataHomeReplacesTheDefaultButOnlyWhenAbsolute) {
    const fs::path xdg = root / "xdg";
    fs::create_directories(xdg / "vorpel");
    put(xdg / "vorpel" / "default.txt");
    put(user() / "default.txt");
    sources.xdg_data_home = xdg.string();
    EXPECT_EQ(locate().data_file("default.txt"), (xdg / "vorpel" / "default.txt").string());
    sources.xdg_data_home = "relative/data";
    EXPECT_EQ(locate().data_file("default.txt"), (user() / "default.txt").string());
}

TEST_F(Folders, RecordsStayInAPortableFolderAndGoToTheUserFolderOtherwise) {
    EXPECT_FALSE(locate().portable());
    EXPECT_EQ(locate().records_file(), (user() / "records.txt").string());
    put(here() / "default.pcx");
    EXPECT_TRUE(locate().portable());
    EXPECT_EQ(locate().records_file(), (here() / "records.txt").string());
    // Without a home there is no per-user folder: the current folder it is.
    fs::remove(here() / "default.pcx");
    sources.home.clear();
    EXPECT_EQ(locate().records_file(), (here() / "records.txt").string());
}

TEST_F(Folders, AFolderNamedOutrightIsPlayedAloneAndPortable) {
    const fs::path game = root / "game";
    fs::create_directories(game);
    put(user() / "demo.txt");
    put(installed() / "default.pcx");
    sources.data_option = game.string();
    const GameFolders folders = locate();
    EXPECT_TRUE(folders.portable());
    EXPECT_EQ(folders.records_file(), (game / "records.txt").string());
    EXPECT_EQ(folders.data_file("demo.txt"), (game / "demo.txt").string());
    EXPECT_EQ(folders.data_file("default.pcx"), (game / "default.pcx").string());
}

TEST_F(Folders, ACustomLevelIsLookedForHereThenInTheUserFolderButNotInTheInstall) {
    put(installed() / "mine.txt");
    EXPECT_EQ(locate().custom_level("MINE.TXT"), (here() / "MINE.TXT").string());
    put(user() / "mine.txt");
    EXPECT_EQ(locate().custom_level("MINE.TXT"), (user() / "mine.txt").string());
    put(here() / "Mine.txt");
    EXPECT_EQ(locate().custom_level("MINE.TXT"), (here() / "Mine.txt").string());
}

TEST_F(Folders, SettingsAndPicturesFollowTheDesktopsFolders) {
    EXPECT_EQ(settings_file(sources), (root / "home" / ".config" / "vorpel" / "vorpel.conf").string());
    EXPECT_EQ(pictures_folder(sources), (root / "home" / "Pictures" / "Vorpel").string());

    // The desktop's own name for the pictures folder; a line it cannot
    // follow ($OTHER) is passed over.
    fs::create_directories(root / "home" / ".config");
    put(root / "home" / ".config" / "user-dirs.dirs",
        "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$OTHER/x\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(pictures_folder(sources), (root / "home" / "Bilder" / "Vorpel").string());

    sources.xdg_config_home = (root / "conf").string();
    sources.xdg_pictures_dir = (root / "shots").string();
    EXPECT_EQ(settings_file(sources), (root / "conf" / "vorpel" / "vorpel.conf").string());
    EXPECT_EQ(pictures_folder(sources), (root / "shots" / "Vorpel").string());

    sources = FolderSources{};
    EXPECT_EQ(settings_file(sources), "");
    EXPECT_EQ(pictures_folder(sources), "");
}

// An installed runner, started in an empty folder: it plays from the
// install's data and, a tool, keeps to a scratch copy of the player's files:
// a game that enters the hall of fame leaves the player's records.txt byte
// for byte, and writes nothing anywhere else. Named with --data, a game
// folder keeps its own records.txt, as the game does.
TEST_F(Folders, AnInstalledRunnerLeavesThePlayersFilesAlone) {
    const fs::path runner = root / "prefix" / "bin" / "vorpel-run";
    fs::copy_file(VORPEL_RUNNER, runner);
    fs::copy_file(fs::path(VORPEL_SOURCE_DIR) / "data" / "default.pcx", installed() / "default.pcx");
    testing::TestLevel deadly;  // one life against a chaser just ahead
    deadly.bonus_lives = -3;
    deadly.chasers = 1;
    deadly.rows = {"################################", "#__R...H########################",
                   "################################"};
    put(installed() / "default.txt", testing::level_file({deadly}));
    const std::string records = " 0            KEEP......\r\n 0            ME........\r\n";
    put(user() / "records.txt", records);
    put(here() / "script.txt",
        "wait 2\nkey 1\nwait 32\nkey x\nwait 180\ntype ace\nkey ENTER\nwait 3\ndump hall.json\n");

    auto listing = [](const fs::path& dir) {
        std::vector<std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(dir)) files.push_back(e.path().string());
        std::sort(files.begin(), files.end());
        return files;
    };
    const auto install_before = listing(root / "prefix");
    const auto home_before = listing(root / "home");
    const auto run = [&](std::vector<std::string> more) {
        std::vector<std::string> args = {"--seed", "1", "--script", "script.txt"};
        args.insert(args.end(), more.begin(), more.end());
        return testing::run_program(
            {runner.string(),
             args,
             here(),
             {{"XDG_DATA_HOME", std::nullopt}, {"XDG_CONFIG_HOME", std::nullopt}, {"HOME", (root / "home").string()}}});
    };
    testing::Ran ran = run({});
    EXPECT_EQ(ran.status, 0) << ran.out << ran.err;
    const nlohmann::json hall = nlohmann::json::parse(testing::file_bytes(here() / "hall.json"), nullptr, false);
    EXPECT_EQ(hall.value("player_name", ""), "ACE") << "the game ended and a name was entered: " << hall.dump();
    EXPECT_EQ(testing::file_bytes(user() / "records.txt"), records);
    EXPECT_EQ(listing(root / "home"), home_before);
    EXPECT_EQ(listing(root / "prefix"), install_before);
    fs::remove(here() / "hall.json");
    EXPECT_EQ(listing(here()), std::vector<std::string>{(here() / "script.txt").string()});

    const fs::path game = root / "game";
    fs::create_directories(game);
    fs::copy_file(installed() / "default.pcx", game / "default.pcx");
    fs::copy_file(installed() / "default.txt", game / "default.txt");
    ran = run({"--data", game.string()});
    EXPECT_EQ(ran.status, 0) << ran.out << ran.err;
    EXPECT_EQ(testing::file_bytes(game / "records.txt").substr(14, 10), "ACE.......");
    EXPECT_EQ(testing::file_bytes(user() / "records.txt"), records);
}

}  // namespace
}  // namespace vorpel
