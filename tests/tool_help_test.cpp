// Every tool explains itself: --help prints its usage and every command on
// the standard output, --version the game's one version, and a command line
// without what the tool needs gets the usage on stderr with status 2. Each
// tool's manual page names the same commands as its help.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_bytes.h"
#include "run_program.h"

namespace vorpel {
namespace {

struct Tool {
    std::string program;
    std::string name;
    std::vector<std::string> commands;  // the commands, options and script commands the help explains
};

const std::vector<Tool>& tools() {
    static const std::vector<Tool> all = {
        {VORPEL_RUNNER,
         "vorpel-run",
         {"--seed", "--data", "--script", "--help", "--version", "wait", "key", "type", "shot", "dump"}},
        {VORPEL_SHEET_TOOL,
         "vorpel-sheet",
         {"build", "check", "preview", "scene", "export", "import", "icon", "--allow-missing", "--scale", "--size",
          "--help", "--version"}},
        {VORPEL_LEVELS_TOOL, "vorpel-levels", {"build", "check", "legend", "--help", "--version"}},
        {VORPEL_DEMO_TOOL, "vorpel-demo", {"record", "check", "--worlds", "--horizon", "--help", "--version"}},
    };
    return all;
}

// An explained command starts a line of the help's list: "  build ART_DIR ...".
bool help_explains(const std::string& help, const std::string& command) {
    return help.find("\n  " + command + " ") != std::string::npos;
}

// A manual page names a command in bold at the start of a line, as .B, .BR
// and .BI do, its dashes written \-: ".B legend", ".BI "build " LEVEL_DIR",
// ".B \-\-help".
bool man_page_names(const std::string& page, const std::string& command) {
    std::string written;
    for (const char c : command) written += c == '-' ? std::string("\\-") : std::string(1, c);
    for (const std::string macro : {".B ", ".BR ", ".BI "})
        for (const std::string quote : {"", "\""})
            for (const char after : {' ', '"', '\n'})
                if (page.find("\n" + macro + quote + written + after) != std::string::npos) return true;
    return false;
}

TEST(ToolHelp, HelpNamesEveryCommandOnTheStandardOutput) {
    for (const Tool& tool : tools()) {
        for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
                 {"--help"}, {"-h"}, {"--version", "--help"}, {tool.commands[0], "--help"}}) {
            SCOPED_TRACE(tool.name + " " + args[0]);
            const testing::Ran ran = testing::run_program({tool.program, args, {}});
            EXPECT_EQ(ran.status, 0) << ran.err;
            EXPECT_EQ(ran.err, "");
            EXPECT_EQ(ran.out.rfind("usage: " + tool.name + " ", 0), 0u) << ran.out;
            for (const std::string& command : tool.commands)
                EXPECT_TRUE(help_explains(ran.out, command)) << command << " is not explained:\n" << ran.out;
        }
    }
}

TEST(ToolHelp, VersionIsTheGamesOneVersion) {
    for (const Tool& tool : tools()) {
        SCOPED_TRACE(tool.name);
        const testing::Ran ran = testing::run_program({tool.program, {"--version"}, {}});
        EXPECT_EQ(ran.status, 0) << ran.err;
        EXPECT_EQ(ran.out, tool.name + " " + VORPEL_VERSION + "\n");
        EXPECT_EQ(ran.err, "");
    }
}

TEST(ToolHelp, NothingToDoIsTheUsageOnStderrWithStatus2) {
    for (const Tool& tool : tools()) {
        SCOPED_TRACE(tool.name);
        const testing::Ran ran = testing::run_program({tool.program, {}, {}});
        EXPECT_EQ(ran.status, 2);
        EXPECT_EQ(ran.out, "");
        EXPECT_EQ(ran.err.rfind(tool.name + ": ", 0), 0u) << ran.err;
        EXPECT_NE(ran.err.find("\nusage: " + tool.name + " "), std::string::npos) << ran.err;
    }
}

// Help that cannot be written is a failure like any other write.
TEST(ToolHelp, AHelpThatCannotBeWrittenIsStatus1) {
    for (const Tool& tool : tools()) {
        SCOPED_TRACE(tool.name);
        const testing::Ran ran =
            testing::run_program({"/bin/sh", {"-c", "exec \"$0\" --help > /dev/full", tool.program}, {}});
        EXPECT_EQ(ran.status, 1);
        EXPECT_EQ(ran.err.rfind(tool.name + ": cannot write the standard output: ", 0), 0u) << ran.err;
    }
}

TEST(ToolHelp, EachManualPageNamesTheCommandsOfTheHelp) {
    for (const Tool& tool : tools()) {
        SCOPED_TRACE(tool.name);
        const std::string page =
            testing::file_bytes(std::string(VORPEL_SOURCE_DIR) + "/packaging/" + tool.name + ".1.in");
        ASSERT_FALSE(page.empty());
        for (const std::string& command : tool.commands)
            EXPECT_TRUE(man_page_names(page, command)) << command << " is not in the manual page";
    }
}

}  // namespace
}  // namespace vorpel
