// The headless runner end to end: start-up, a wait, a screenshot and a dump.

#include <gtest/gtest.h>

#include "runner/headless/png_image.h"
#include "runner_fixture.h"

namespace vorpel {
namespace {

// A sheet of 64,000 zero pixels: start-up works, every sprite is blank.
std::string blank_sheet() {
    // A 128-byte header of zeros comes before the pixel data.
    std::string bytes(128, '\0');
    // 64000 / 63 = 1015 runs of 63 cover 63,945 pixels.
    for (int i = 0; i < 64000 / 63; ++i) bytes += "\xFF\xF2";  // runs of 63 pixels of value 242 (attribute 0)
    // The 55 pixels left over (64000 % 63) are written as zero bytes, bringing the total to
    // 64,000.
    bytes += std::string(64000 % 63, '\0');
    return bytes;
}

TEST(Runner, WaitsThenShootsAndDumpsTheMenu) {
    testing::RunnerDir dir("menu");
    dir.write("default.pcx", blank_sheet());
    // The script waits, then writes a screenshot and a state dump into the runner's folder. Status
    // 0 means the script ran to its end.
    EXPECT_EQ(dir.run("wait 3\nshot menu.png\ndump state.json\n"), 0) << dir.err();

    int w = 0, h = 0;
    std::vector<uint32_t> rgb;
    std::string error;
    ASSERT_TRUE(read_png(dir.path("menu.png").string(), w, h, rgb, error)) << error;
    // The shot has the game's own 320 by 200 size, not an enlarged one.
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
    EXPECT_EQ(dir.shot_pixel("menu.png", 60, 10), 0x000000u) << "the surround shows black";
    EXPECT_EQ(dir.shot_pixel("menu.png", 90, 30), 0xAAAAAAu) << "the play window shows light grey";
    EXPECT_EQ(dir.shot_pixel("menu.png", 100, 40), 0x000000u) << "a blank glyph of the title";
    EXPECT_EQ(dir.shot_pixel("menu.png", 10, 10), 0x000000u) << "left of the view stays cleared";

    const nlohmann::json json = dir.read_json("state.json");
    EXPECT_EQ(json.at("entry"), "main_menu");
    EXPECT_EQ(json.at("palette"), nlohmann::json({0, 1, 2, 0, 4, 5, 2, 7, 8, 8, 10, 7, 12, 8, 14, 8}));
    EXPECT_EQ(json.at("score"), -1);
    EXPECT_EQ(json.at("level_file"), "default.txt");
    // With the blank sheet, each of the 21 actor x positions is still 0 at the menu.
    EXPECT_EQ(json.at("actor_x"), nlohmann::json(std::vector<int>(21, 0)));
    // The maze is dumped column first: 35 columns of 31 rows.
    EXPECT_EQ(json.at("maze").size(), 35u) << "maze[col][row]";
    EXPECT_EQ(json.at("maze").at(0).size(), 31u);
    EXPECT_TRUE(json.at("enemy_dist2").is_number());
}

TEST(Runner, StartUpFailuresEndWithAMessage) {
    struct Case {
        const char* what;
        std::string sheet;  // "" = no sheet at all
        const char* message_part;
    };
    const Case cases[] = {
        {"missing sheet", "", "default.pcx"},
        {"run value outside the colour map", std::string(128, '\0') + "\xC1\x0A" + std::string(63999, '\0'),
         "run value 10"},
    };
    for (const Case& c : cases) {
        testing::RunnerDir dir("startup");
        // An empty sheet in the table means no file is written at all, which tests the
        // missing-file path.
        if (!c.sheet.empty()) dir.write("default.pcx", c.sheet);
        EXPECT_EQ(dir.run("wait 1\n"), 1) << c.what;
        const std::string err = dir.err();
        EXPECT_NE(err.find(c.message_part), std::string::npos) << c.what << ": " << err;
        // Exactly one newline: the failure is reported as a single line.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line: " << err;
        if (c.sheet.empty()) {
            // Failing to find the sheet must not leave an empty file in its place.
            EXPECT_FALSE(dir.exists("default.pcx")) << "no empty sheet is created";
        }
    }
}

TEST(Runner, BadScriptsAndArgumentsAreRefused) {
    testing::RunnerDir dir("args");
    dir.write("default.pcx", blank_sheet());
    // An unknown command gives status 2, and the message names its line, the second.
    EXPECT_EQ(dir.run("wait 1\nfly away\n"), 2);
    EXPECT_NE(dir.err().find("line 2"), std::string::npos);
    // A seed that is no number is refused with the same status as a bad script.
    EXPECT_EQ(dir.run("wait 1\n", {"--seed", "nope"}), 2);
}

// Names from the command line reach the terminal escaped and cut: a folder
// whose name holds an escape sequence, and arguments of 100 KB.
TEST(Runner, MessagesEscapeAndCutWhatTheyQuote) {
    testing::RunnerDir dir("quote");
    // Holds raw ESC and BEL bytes. The expected text shows them as \x1b and \x07, so the runner
    // must print them escaped.
    const std::string escape = "\x1b]0;owned\x07\x1b[2J";
    // 100,000 bytes: far more than the 200 characters a message quotes before it cuts.
    const std::string huge(100'000, 'z');
    const struct {
        const char* what;
        std::vector<std::string> args;
        int status;
        std::string says;
    } cases[] = {
        {"a missing --data folder", {"--data", escape + "gone"}, 1, "\\x1b]0;owned\\x07\\x1b[2Jgone"},
        {"a missing huge --data folder", {"--data", huge}, 1, "zzzz... ("},
        {"a huge argument", {huge}, 2, "unexpected argument '" + std::string(200, 'z') + "... (100000 bytes)'"},
        {"a huge seed",
         {"--seed", huge},
         2,
         "--seed takes a number, not '" + std::string(200, 'z') + "... (100000 bytes)'"},
    };
    for (const auto& c : cases) {
        // Each case is run with the same script, so only the arguments differ from case to case.
        EXPECT_EQ(dir.run("wait 1\n", c.args), c.status) << c.what << ": " << dir.err().substr(0, 300);
        EXPECT_NE(dir.err().find(c.says), std::string::npos) << c.what << ": " << dir.err().substr(0, 300);
        // No raw escape byte may reach stderr in any case.
        EXPECT_EQ(dir.err().find('\x1b'), std::string::npos) << c.what << ": no raw escape";
        // However long the argument, the message stays under 2,500 bytes.
        EXPECT_LT(dir.err().size(), 2500u) << c.what;
    }
}

TEST(Runner, AShotOrDumpThatCannotBeWrittenEndsWithStatusTwo) {
    const struct {
        const char* what;
        const char* script;
        const char* message_part;
    } cases[] = {
        {"a dump", "wait 1\ndump nowhere/state.json\nwait 1\n", "cannot write the dump \"nowhere/state.json\""},
        {"a shot", "wait 1\nshot nowhere/menu.png\nwait 1\n", "script line 2"},
    };
    for (const auto& c : cases) {
        testing::RunnerDir dir("unwritable");
        dir.write("default.pcx", blank_sheet());
        // The folder "nowhere" does not exist, so writing fails after the first wait. The run
        // stops with status 2 instead of going on.
        EXPECT_EQ(dir.run(c.script), 2) << c.what;
        const std::string err = dir.err();
        EXPECT_NE(err.find(c.message_part), std::string::npos) << c.what << ": " << err;
    }
}

TEST(Runner, ExitChoiceEndsWithStatusZeroAndAFarewell) {
    testing::RunnerDir dir("exit");
    dir.write("default.pcx", blank_sheet());
    // Key 5 is the exit choice. The shots show the menu before the key and the message box after
    // it.
    EXPECT_EQ(dir.run("wait 2\nshot menu.png\nkey 5\nwait 2\nshot bye.png\nkey x\nwait 5\n"), 0);
    EXPECT_FALSE(dir.out().empty()) << "the farewell line";
    // The message box stands over the menu until the key. For the 15
    // characters of the farewell it spans the cells 11.5..28.5 across and
    // 11..15 down: pixels (92, 88) to (235, 127). Its blank tiles show black
    // where the menu shows the light grey backdrop, beside and between the
    // menu's lines.
    const struct { int x, y; } box[] = {{93, 89}, {234, 89}, {93, 126}, {234, 126}, {230, 108}};
    for (const auto& p : box) {
        EXPECT_EQ(dir.shot_pixel("menu.png", p.x, p.y), 0xAAAAAAu) << p.x << "," << p.y << " before the box";
        EXPECT_EQ(dir.shot_pixel("bye.png", p.x, p.y), 0x000000u) << p.x << "," << p.y << " in the box";
    }
    // Columns 91 and 236 lie just outside the box's edges at 92 and 235, so there the backdrop
    // stays light grey.
    EXPECT_EQ(dir.shot_pixel("bye.png", 91, 108), 0xAAAAAAu) << "left of the box";
    EXPECT_EQ(dir.shot_pixel("bye.png", 236, 108), 0xAAAAAAu) << "right of the box";
}

}  // namespace
}  // namespace vorpel
