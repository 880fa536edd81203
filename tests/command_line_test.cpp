// The game's command line: the options, their values and the bad ones.

#include "desktop/command_line.h"

#include <gtest/gtest.h>

namespace vorpel {
namespace {

using Action = CommandLine::Action;

// Each row gives the arguments and the whole expected result. Together they show that the last of
// --fullscreen and --window wins, that --help (or -h) outranks --version in either order, and that
// an error quotes at most 200 characters of a bad argument, with control bytes escaped as \xNN. A
// cut argument ends with its full byte count: "--" plus 198 y's, then "... (100002 bytes)".
TEST(CommandLineTable, GoodAndBadCommandLines) {
    struct Case {
        std::vector<std::string> args;
        Action action;
        // nullopt means neither --fullscreen nor --window was given; true or false is the one
        // given last.
        std::optional<bool> fullscreen;
        std::optional<int> scale;
        // Empty when --data was not given; the parser refuses an empty folder name.
        std::string data_dir;
        // Empty whenever the action is not error.
        std::string error;
    } cases[] = {
        {{}, Action::play, std::nullopt, std::nullopt, "", ""},
        {{"--fullscreen"}, Action::play, true, std::nullopt, "", ""},
        {{"--fullscreen", "--window"}, Action::play, false, std::nullopt, "", ""},  // the last one counts
        {{"--scale", "3"}, Action::play, std::nullopt, 3, "", ""},
        {{"--scale=16", "--data", "/opt/game"}, Action::play, std::nullopt, 16, "/opt/game", ""},
        {{"--data=my folder"}, Action::play, std::nullopt, std::nullopt, "my folder", ""},
        {{"--window", "--help"}, Action::help, false, std::nullopt, "", ""},
        {{"--version", "-h"}, Action::help, std::nullopt, std::nullopt, "", ""},
        {{"--version"}, Action::version, std::nullopt, std::nullopt, "", ""},
        {{"--bogus"}, Action::error, std::nullopt, std::nullopt, "", "unknown option '--bogus'"},
        {{"game.txt"}, Action::error, std::nullopt, std::nullopt, "", "unknown option 'game.txt'"},
        {{"--scale"}, Action::error, std::nullopt, std::nullopt, "", "--scale takes a number"},
        {{"--scale", "0"},
         Action::error,
         std::nullopt,
         std::nullopt,
         "",
         "--scale takes a whole number from 1 to 16, not '0'"},
        {{"--scale", "17"},
         Action::error,
         std::nullopt,
         std::nullopt,
         "",
         "--scale takes a whole number from 1 to 16, not '17'"},
        {{"--scale", "2x"},
         Action::error,
         std::nullopt,
         std::nullopt,
         "",
         "--scale takes a whole number from 1 to 16, not '2x'"},
        {{"--scale", "-1"},
         Action::error,
         std::nullopt,
         std::nullopt,
         "",
         "--scale takes a whole number from 1 to 16, not '-1'"},
        {{"--scale="},
         Action::error,
         std::nullopt,
         std::nullopt,
         "",
         "--scale takes a whole number from 1 to 16, not ''"},
        {{"--data"}, Action::error, std::nullopt, std::nullopt, "", "--data takes a folder"},
        {{"--data", ""}, Action::error, std::nullopt, std::nullopt, "", "--data takes a folder, not an empty name"},
        {{"--window=yes"}, Action::error, std::nullopt, std::nullopt, "", "--window takes no value"},
        {{"--\x1b[2J"}, Action::error, std::nullopt, std::nullopt, "", "unknown option '--\\x1b[2J'"},
        {{"--frob=1"}, Action::error, std::nullopt, std::nullopt, "", "unknown option '--frob'"},
        {{"--\x1b]0;x\x07=1"}, Action::error, std::nullopt, std::nullopt, "", "unknown option '--\\x1b]0;x\\x07'"},
        {{"--" + std::string(100000, 'y')},
         Action::error,
         std::nullopt,
         std::nullopt,
         "",
         "unknown option '--" + std::string(198, 'y') + "... (100002 bytes)'"},
        {{"--scale", std::string(300, '9')},
         Action::error,
         std::nullopt,
         std::nullopt,
         "",
         "--scale takes a whole number from 1 to 16, not '" + std::string(200, '9') + "... (300 bytes)'"},
    };
    // The rows are checked one by one; a failing row does not stop the rows after it.
    for (const Case& c : cases) {
        std::string shown;
        // Brackets make empty and spaced arguments visible in a failure message: {"--data", ""}
        // shows as [--data][] and "--data=my folder" as [--data=my folder].
        for (const std::string& a : c.args) shown += "[" + a + "]";
        const CommandLine line = parse_command_line(c.args);
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.error, c.error) << shown;
        // For an error, only the action and the message are compared, so these rows leave the
        // other fields as nullopt or empty without asserting them.
        if (c.action == Action::error) continue;
        EXPECT_EQ(line.fullscreen, c.fullscreen) << shown;
        EXPECT_EQ(line.scale, c.scale) << shown;
        EXPECT_EQ(line.data_dir, c.data_dir) << shown;
    }
}

// --replay takes a file name, either as the next argument or after '='; --replays takes no value
// and lists the replays. Even so, --version given later still wins over it.
TEST(CommandLineTable, ReplaysAreWatchedByFileAndListed) {
    const struct {
        std::vector<std::string> args;
        Action action;
        // replay_file stays empty unless --replay was parsed without error.
        std::string replay_file, error;
    } cases[] = {
        {{"--replay", "best.vreplay"}, Action::play, "best.vreplay", ""},
        {{"--replay=a b.vreplay", "--scale", "2"}, Action::play, "a b.vreplay", ""},
        {{"--replays"}, Action::list_replays, "", ""},
        {{"--replays", "--version"}, Action::version, "", ""},
        {{"--replay"}, Action::error, "", "--replay takes a file"},
        {{"--replay", ""}, Action::error, "", "--replay takes a file, not an empty name"},
        {{"--replays=2"}, Action::error, "", "--replays takes no value"},
    };
    for (const auto& c : cases) {
        const CommandLine line = parse_command_line(c.args);
        // Every row has at least one argument, so args[0] names the row in a failure message.
        EXPECT_EQ(line.action, c.action) << c.args[0];
        EXPECT_EQ(line.replay_file, c.replay_file) << c.args[0];
        EXPECT_EQ(line.error, c.error) << c.args[0];
    }
}

// Each option has to appear with its placeholder, for example "--scale N", so the usage text also
// shows which options take a value.
TEST(CommandLineTable, TheUsageNamesEveryOptionAndTheVersionTheGame) {
    const std::string usage = usage_text();
    for (const char* option :
         {"--fullscreen", "--window", "--scale N", "--data DIR", "--replay FILE", "--replays", "--help", "--version"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    // A result of 0 from rfind with position 0 means the text starts with "vorpel ".
    EXPECT_EQ(version_text().rfind("vorpel ", 0), 0u);
    // The text must be longer than "vorpel " plus a newline, so something more, such as a version,
    // follows the name.
    EXPECT_GT(version_text().size(), std::string("vorpel \n").size());
}

}  // namespace
}  // namespace vorpel
