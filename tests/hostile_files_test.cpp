// Hostile files as the game meets them: named pipes, devices, folders,
// endless and huge files, files that cannot be read, files cut short, binary
// and control bytes, CR-only and LF-only lines, and files planted beside the
// hall of fame. Each case plays the real game in process and reads the
// message the player sees; the folder is compared before and after, so that
// nothing changed that should not have.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cctype>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "folder_snapshot.h"
#include "level_fixture.h"
#include "runtime/file_io.h"
#include "session_fixture.h"
#include "text/records_file.h"

namespace vorpel {
namespace {

namespace fs = std::filesystem;

using Make = std::function<void(const fs::path&)>;

Make pipe_file() {
    return [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); };
}
Make folder() {
    return [](const fs::path& p) { fs::create_directory(p); };
}
Make link_to(const std::string& target) {
    return [target](const fs::path& p) { fs::create_symlink(target, p); };
}
// A sparse file one byte over the limit: nothing of it is ever read.
Make huge_file() {
    return [](const fs::path& p) {
        std::ofstream{p};
        fs::resize_file(p, MAX_FILE_BYTES + 1);
    };
}
Make bytes(const std::string& content) {
    return [content](const fs::path& p) { std::ofstream(p, std::ios::binary) << content; };
}
Make no_permissions(const std::string& content) {
    return [content](const fs::path& p) {
        std::ofstream(p, std::ios::binary) << content;
        fs::permissions(p, fs::perms::none);
    };
}

std::string with_line_ends(std::string text, const std::string& end) {
    std::string out;
    for (std::size_t at = 0;;) {
        const std::size_t crlf = text.find("\r\n", at);
        if (crlf == std::string::npos) return out + text.substr(at);
        out += text.substr(at, crlf - at) + end;
        at = crlf + 2;
    }
}

std::string data_file(const std::string& leaf) {
    return testing::file_bytes(std::string(VORPEL_SOURCE_DIR) + "/data/" + leaf);
}

testing::TestLevel small_level(const std::string& title) {
    testing::TestLevel l;
    l.title = title;
    l.rows = {"################################", "#__R_....__#####################",
              "################################"};
    return l;
}

// How the game comes to read the file, up to a look named "box" where its
// message would show and one named "menu" after a key.
const std::map<std::string, std::string> WAYS = {
    {"default.txt", "wait 2\nkey 1\nwait 35\ndump box\nkey x\nwait 3\ndump menu\n"},
    {"mine.txt", "wait 2\nkey 2\nwait 2\ntype mine.txt\nkey ENTER\nwait 35\ndump box\nkey x\nwait 3\ndump menu\n"},
    {"demo.txt", "wait 100\ndump box\nkey x\nwait 3\ndump menu\n"},
    {"records.txt", "wait 2\nkey 3\nwait 5\ndump box\nkey x\nwait 3\ndump menu\n"},
};

const std::string NO_ACCESS = "ERROR 75:PATH/FILE ACCESS ERROR";
// The file's name as a message of the game shows it.
std::string upper(std::string name) {
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}
std::string too_large(const std::string& file) { return upper(file) + ": ERROR 75: TOO LARGE"; }
const std::string NO_READ = "ERROR 57:DEVICE I/O ERROR";

struct Case {
    std::string what;
    std::string file;  // the file made hostile; also says how the game meets it
    Make make;
    std::string message;                // what the message box says; "" when the game goes on
    std::vector<std::string> changing;  // the files that may change
    std::function<void(const testing::GameRun&)> also = nullptr;
};

std::vector<Case> cases() {
    std::vector<Case> all;
    // Every file the game reads, as a pipe, a folder, a link to an endless
    // device, a file over the limit and one that cannot be read through (the
    // first page of a process's memory is never mapped: root cannot read it
    // either).
    for (const std::string file : {"default.txt", "mine.txt", "demo.txt", "records.txt"}) {
        all.push_back({file + " a named pipe", file, pipe_file(), NO_ACCESS, {}});
        all.push_back({file + " a folder", file, folder(), NO_ACCESS, {}});
        all.push_back({file + " a link to /dev/zero", file, link_to("/dev/zero"), NO_ACCESS, {}});
        all.push_back({file + " over 4 MiB", file, huge_file(), too_large(file), {}});
        all.push_back({file + " unreadable", file, link_to("/proc/self/mem"), NO_READ, {}});
    }
    const std::string level = testing::level_file({small_level("LINE ENDS")});
    const std::string demo = data_file("demo.txt");
    const auto plays_level = [](const testing::GameRun& run) {
        EXPECT_EQ(run.look("box").state.level_title, "LINE ENDS");
        EXPECT_EQ(run.look("box").state.entry, Entry::run_frame);
    };
    const auto plays_demo = [](const testing::GameRun& run) {
        EXPECT_EQ(run.look("box").state.demo_mode, 1);
        EXPECT_EQ(run.look("box").state.demo_moves[4], 40) << "the recording's fifth move";
    };
    const auto shows_hall = [](const testing::GameRun& run) {
        EXPECT_TRUE(run.look("box").shows_text(105, 40, "HALL OF FAME"));
    };
    for (const std::string file : {"default.txt", "mine.txt"}) {
        all.push_back({file + " cut off in its map",
                       file,
                       bytes(level.substr(0, level.size() / 2)),
                       upper(file) + ": LEVEL 1: FILE ENDS EARLY",
                       {}});
        all.push_back({file + " binary",
                       file,
                       bytes(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18)),
                       upper(file) + ": BAD LEVEL COUNT",
                       {}});
        all.push_back({file + " with a NUL in its level count",
                       file,
                       bytes(std::string("1\0", 2) + level.substr(1)),
                       upper(file) + ": BAD LEVEL COUNT",
                       {}});
        all.push_back({file + " with CR-only lines", file, bytes(with_line_ends(level, "\r")), "", {}, plays_level});
        all.push_back({file + " with LF-only lines", file, bytes(with_line_ends(level, "\n")), "", {}, plays_level});
        // Root reads whatever the permission bits say; anyone else is refused.
        const bool root = ::geteuid() == 0;
        all.push_back({file + " with no permissions",
                       file,
                       no_permissions(level),
                       root ? "" : NO_ACCESS,
                       {},
                       root ? std::function<void(const testing::GameRun&)>(plays_level) : nullptr});
    }
    all.push_back({"demo.txt cut off", "demo.txt", bytes(demo.substr(0, 400)), "DEMO.TXT: ENDS TOO EARLY", {}});
    all.push_back({"demo.txt binary",
                   "demo.txt",
                   bytes(std::string("\x7f"
                                     "ELF\x02\x01\x01\0\0\0",
                                     10)),
                   "DEMO.TXT: DAMAGED",
                   {}});
    all.push_back({"demo.txt with control bytes", "demo.txt", bytes("40,\x1b[2J,40\r\n"), "DEMO.TXT: DAMAGED", {}});
    all.push_back({"demo.txt with CR-only lines", "demo.txt", bytes(with_line_ends(demo, "\r")), "", {}, plays_demo});
    all.push_back({"demo.txt with LF-only lines", "demo.txt", bytes(with_line_ends(demo, "\n")), "", {}, plays_demo});
    // The hall of fame is rewritten in its normal form whenever it is shown.
    all.push_back({"records.txt binary",
                   "records.txt",
                   bytes(std::string("\0\xff\x01\x02\r\n\x1a", 7)),
                   "",
                   {"records.txt"},
                   shows_hall});
    all.push_back({"records.txt with CR-only lines",
                   "records.txt",
                   bytes(" 30 A\r 20 B\r"),
                   "",
                   {"records.txt"},
                   [shows_hall](const testing::GameRun& run) {
                       shows_hall(run);
                       EXPECT_EQ(run.read("records.txt").substr(0, 34), record_line(30, "A") + record_line(20, "B"));
                   }});
    all.push_back({"records.txt.tmp a planted link to another file",
                   "records.txt.tmp",
                   link_to("victim.txt"),
                   "",
                   {"records.txt"},
                   shows_hall});
    all.push_back({"records.txt.tmp a planted folder", "records.txt.tmp", folder(), "", {"records.txt"}, shows_hall});
    return all;
}

TEST(HostileFiles, TheGameNamesTheFaultGoesBackToTheMenuAndChangesNothingElse) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        testing::GameRun run({"default.pcx", "demo.txt"});
        run.write("default.txt", testing::level_file({small_level("LINE ENDS")}));
        run.write("mine.txt", testing::level_file({small_level("LINE ENDS")}));
        run.write("records.txt", " 10            OLD.......\r\n");
        run.write("victim.txt", "precious");
        fs::remove_all(run.path(c.file));
        c.make(run.path(c.file));
        const auto before = testing::snapshot(run.path(""));
        const std::string way = c.file == "records.txt.tmp" ? "records.txt" : c.file;
        ASSERT_EQ(run.play(WAYS.at(way)), 0);
        // The classic messages are cut wherever the line ends; the game's
        // own are read as words.
        const bool classic = c.message == NO_ACCESS || c.message == NO_READ;
        EXPECT_EQ(classic ? run.look("box").message() : run.look("box").message_words(), c.message);
        if (!c.message.empty()) {
            EXPECT_EQ(run.look("menu").state.entry, Entry::main_menu);
            EXPECT_TRUE(run.look("menu").shows_text(92, 64, "1...START GAME  "));
        }
        if (c.also) c.also(run);
        auto after = testing::snapshot(run.path(""));
        auto expected = before;
        for (const std::string& leaf : c.changing) {
            ASSERT_TRUE(after.count(leaf)) << leaf << " is gone";
            after.erase(leaf);
            expected.erase(leaf);
        }
        EXPECT_EQ(after, expected);
    }
}

// The stderr of a start-up in process, and its status.
struct StartUp {
    int status = 0;
    std::string error;
};

StartUp start_up_with(const fs::path& dir) {
    std::ostringstream captured;
    std::streambuf* const old = std::cerr.rdbuf(captured.rdbuf());
    Session session(WorkFolder::at(dir));
    const int status = session.run_program(StartOptions{1.0});
    std::cerr.rdbuf(old);
    // The session names its files by their path in its folder; the program,
    // started in its game folder, names them plainly.
    std::string error = captured.str();
    const std::string folder = (dir / "").string();
    for (std::size_t at; (at = error.find(folder)) != std::string::npos;) error.erase(at, folder.size());
    return {status, error};
}

TEST(HostileFiles, ASheetThatCannotBeReadWholeEndsStartUpWithOneLine) {
    const std::string sheet = data_file("default.pcx");
    const struct {
        const char* what;
        Make make;
        std::string says;  // the end of the line
    } cases[] = {
        {"a named pipe", pipe_file(), "cannot open: it is not a regular file (a named pipe)\n"},
        {"a folder", folder(), "cannot open: it is a folder\n"},
        {"a link to /dev/zero", link_to("/dev/zero"), "cannot open: it is not a regular file (a character device)\n"},
        {"over 4 MiB", huge_file(),
         "cannot read: it holds more than 4 MiB (4194305 bytes); no file of the game is that large\n"},
        {"unreadable", link_to("/proc/self/mem"), "cannot read: Input/output error\n"},
        {"empty", bytes(""), "\"default.pcx\" ends after 0 of the sheet's 64000 pixels\n"},
        {"its header only", bytes(sheet.substr(0, 128)), "\"default.pcx\" ends after 0 of the sheet's 64000 pixels\n"},
        {"cut in half", bytes(sheet.substr(0, sheet.size() / 2)), " of the sheet's 64000 pixels\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::GameRun run(std::vector<std::string>{});
        c.make(run.path("default.pcx"));
        const auto before = testing::snapshot(run.path(""));
        const StartUp s = start_up_with(run.path(""));
        EXPECT_EQ(s.status, 1);
        EXPECT_EQ(std::count(s.error.begin(), s.error.end(), '\n'), 1) << s.error;
        EXPECT_EQ(s.error.find("vorpel: cannot start: "), 0u) << s.error;
        EXPECT_NE(s.error.find("\"default.pcx\""), std::string::npos) << s.error;
        ASSERT_GE(s.error.size(), c.says.size());
        EXPECT_EQ(s.error.substr(s.error.size() - c.says.size()), c.says);
        EXPECT_EQ(testing::snapshot(run.path("")), before);
    }
}

}  // namespace
}  // namespace vorpel
