// The general file services: whole-file reads and their failures, the
// one-step replace that leaves the old file and no copy behind when it fails,
// and trimming.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/file_io.h"
#include "scratch_folder.h"
#include "write_limit.h"

namespace vorpel {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Each test works in its own scratch folder; path maps a leaf name into it, and read fails the
// test when a whole-file read fails.
class FileIo : public ::testing::Test {
protected:
    std::string path(const std::string& leaf) const { return (dir_ / leaf).string(); }
    void write(const std::string& leaf, const std::string& bytes) const {
        // Binary mode keeps CR LF, NUL and 0x1a bytes exactly as given.
        std::ofstream(dir_ / leaf, std::ios::binary) << bytes;
    }
    std::string read(const std::string& leaf) const {
        std::string bytes;
        FileFailure failure;
        EXPECT_TRUE(read_whole_file(path(leaf), bytes, failure)) << failure.message();
        return bytes;
    }
    // Everything in the folder, sorted, folders marked with a "/".
    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(dir_.path()))
            names.push_back(entry.path().lexically_relative(dir_.path()).string() + (entry.is_directory() ? "/" : ""));
        std::sort(names.begin(), names.end());
        return names;
    }
    testing::ScratchFolder dir_{"file_io"};
};

TEST_F(FileIo, ReadsEveryByteOrSaysWhyNot) {
    // The s suffix keeps the embedded NUL; a plain literal would end at it.
    write("plain.txt", "A\r\nB\0C\x1a\xff"s);
    write("empty.txt", "");
    fs::create_directories(dir_ / "folder");
    struct Case {
        std::string leaf;
        bool read;
        std::string bytes;
        int err;
    };
    // The failures are a missing file, a missing folder (both ENOENT), a path through a regular
    // file (ENOTDIR) and a folder (EISDIR).
    const Case cases[] = {
        {"plain.txt", true, "A\r\nB\0C\x1a\xff"s, 0}, {"empty.txt", true, "", 0},
        {"missing.txt", false, "", ENOENT},           {"nofolder/level.txt", false, "", ENOENT},
        {"plain.txt/level.txt", false, "", ENOTDIR},  {"folder", false, "", EISDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaf);
        // Presetting the output shows a failed read empties it and a good read replaces it.
        std::string bytes = "left over";
        FileFailure failure;
        EXPECT_EQ(read_whole_file(path(c.leaf), bytes, failure), c.read);
        EXPECT_EQ(bytes, c.bytes);
        if (c.read) continue;
        EXPECT_EQ(failure.err, c.err);
        // These all fail before any byte is read.
        EXPECT_FALSE(failure.after_open);
        const std::string message = failure.message();
        EXPECT_EQ(message.find("cannot open " + path(c.leaf) + ": "), 0u) << message;
        // Only the EISDIR case adds the folder wording to the message.
        EXPECT_EQ(message.find("it is a folder") != std::string::npos, c.err == EISDIR) << message;
    }
    // The unsigned char overload returns the same bytes, with 0xff as 255.
    std::vector<unsigned char> raw;
    FileFailure failure;
    ASSERT_TRUE(read_whole_file(path("plain.txt"), raw, failure));
    EXPECT_EQ(raw, (std::vector<unsigned char>{'A', '\r', '\n', 'B', 0, 'C', 0x1a, 0xff}));
}

TEST_F(FileIo, NoPipeDeviceOrHugeFileIsRead) {
    ::mkfifo(path("pipe.txt").c_str(), 0644);
    fs::create_symlink("/dev/zero", dir_ / "endless.txt");
    // resize_file gives exactly MAX_FILE_BYTES and one byte more without writing any content.
    for (const auto& [leaf, size] : {std::pair{"limit.txt", MAX_FILE_BYTES}, {"huge.txt", MAX_FILE_BYTES + 1}}) {
        std::ofstream(dir_ / leaf);
        fs::resize_file(dir_ / leaf, size);
    }
    fs::create_symlink("/proc/self/mem", dir_ / "unreadable.txt");  // reading its first page fails, even for root
    struct Case {
        std::string leaf;
        bool read;
        std::string message;  // its end
        bool after_open;
    };
    // The huge case names 4194305 bytes, one past the limit the limit.txt case still reads; only
    // the unreadable case fails after the open.
    const Case cases[] = {
        {"pipe.txt", false, ": it is not a regular file (a named pipe)", false},
        {"endless.txt", false, ": it is not a regular file (a character device)", false},
        {"limit.txt", true, "", false},
        {"huge.txt", false, ": it holds more than 4 MiB (4194305 bytes); no file of the game is that large", false},
        {"unreadable.txt", false, ": Input/output error", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaf);
        std::string bytes = "left over";
        FileFailure failure;
        EXPECT_EQ(read_whole_file(path(c.leaf), bytes, failure), c.read);
        if (c.read) {
            EXPECT_EQ(bytes.size(), MAX_FILE_BYTES);
            continue;
        }
        EXPECT_EQ(bytes, "");
        const std::string message = failure.message();
        // The text built here is a space, the path, a colon and a space, which must appear in the
        // message whatever words come before it.
        EXPECT_NE(message.find(std::string(1, ' ') += path(c.leaf) + ": "), std::string::npos) << message;
        ASSERT_GE(message.size(), c.message.size()) << message;
        // Each case names only the end of its message.
        EXPECT_EQ(message.substr(message.size() - c.message.size()), c.message);
        EXPECT_EQ(failure.after_open, c.after_open);
    }
}

TEST_F(FileIo, ReplaceWritesANewFileOrReplacesTheOld) {
    FileFailure failure;
    // The NUL inside the bytes must survive the write.
    ASSERT_TRUE(replace_file_atomically(path("new.txt"), "fresh\0bytes"s, failure)) << failure.message();
    EXPECT_EQ(read("new.txt"), "fresh\0bytes"s);
    write("old.txt", "a much longer old content");
    ASSERT_TRUE(replace_file_atomically(path("old.txt"), std::vector<unsigned char>{'n', 'e', 'w'}, failure))
        << failure.message();
    EXPECT_EQ(read("old.txt"), "new");
    // Only the two targets remain, with no temporary copy beside them.
    EXPECT_EQ(listing(), (std::vector<std::string>{"new.txt", "old.txt"})) << "no copy left behind";
}

TEST_F(FileIo, AFailedReplaceLeavesTheOldFileAndNoCopy) {
    struct Case {
        const char* what;
        std::string target;
        std::function<void()> prepare;
        std::string message;            // its start
        std::vector<std::string> left;  // the folder afterwards
        // The message for that case ends with File too large.
        bool write_fails = false;       // every write to a file fails, as on a full disk
    };
    const Case cases[] = {
        {"a folder that does not exist",
         path("nofolder/out.txt"),
         [] {},
         "cannot create the new copy of " + path("nofolder/out.txt") + ": No such file or directory",
         {}},
        {"a folder in the target's place",
         path("out"),
         [this] {
             fs::create_directories(dir_ / "out");
             write("out/inside.txt", "kept");
         },
         "cannot replace " + path("out") + ": it is a folder",
         {"out/", "out/inside.txt"}},
        {"a named pipe in the target's place",
         path("out.txt"),
         [this] { ::mkfifo(path("out.txt").c_str(), 0644); },
         "cannot replace " + path("out.txt") + ": it is not a regular file (a named pipe)",
         {"out.txt"}},
        {"a device behind a link",
         path("out.txt"),
         [this] { fs::create_symlink("/dev/null", dir_ / "out.txt"); },
         "cannot replace " + path("out.txt") + ": it is not a regular file (a character device)",
         {"out.txt"}},
        {"a copy that cannot be written",
         path("out.txt"),
         [this] { write("out.txt", "old"); },
         "cannot write the new copy of " + path("out.txt") + ": File too large",
         {"out.txt"},
         true},
        // The kernel's folder refuses new files to every user, root included.
        {"a folder no one may write",
         "/sys/vorpel_out.txt",
         [] {},
         "cannot create the new copy of /sys/vorpel_out.txt",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is emptied before each case so its listing holds only what that case made.
        dir_.clear();
        c.prepare();
        FileFailure failure;
        {
            // The limit lives only inside the braces, so the message, listing and read checks
            // after it run without it.
            std::optional<testing::WriteLimit> limit;
            if (c.write_fails) limit.emplace();
            EXPECT_FALSE(replace_file_atomically(c.target, "new", failure));
        }
        EXPECT_EQ(failure.message().find(c.message), 0u) << failure.message();
        EXPECT_EQ(listing(), c.left);
        // symlink_status does not follow links, so only a real out.txt is read back, and the link
        // to /dev/null is never read.
        if (fs::is_regular_file(fs::symlink_status(dir_ / "out.txt"))) {
            EXPECT_EQ(read("out.txt"), "old");
        }
    }
    EXPECT_TRUE(fs::is_character_file("/dev/null")) << "the device is never replaced";
}

// The pid of no process: one past the largest the system hands out.
long no_process() {
    // If pid_max cannot be read, max keeps 4194304.
    long max = 4194304;
    std::ifstream("/proc/sys/kernel/pid_max") >> max;
    return max + 1;
}

TEST_F(FileIo, APlantedCopyIsNeverWrittenThroughAndStaleCopiesGo) {
    const std::string dead = std::to_string(no_process());
    write("victim.txt", "precious");
    write("out.txt", "old");
    // A link with the bare .tmp name points at victim.txt; replacing out.txt must not write
    // through it.
    fs::create_symlink(dir_ / "victim.txt", dir_ / "out.txt.tmp");
    fs::create_symlink(dir_ / "victim.txt", dir_ / ("out.txt.tmp-" + dead + "-0badf00d"));
    fs::create_directories(dir_ / ("out.txt.tmp-" + dead + "-00000001"));
    write("out.txt.tmp-" + dead + "-12345678", "killed writer");
    write("out.txt.tmp-1-abcdef01", "a writer that still runs");  // pid 1 always does
    write("out.txt.tmp-1-abcdef02", "a writer that still runs, long stuck");
    // Setting the time back past STALE_COPY_SECONDS makes pid 1's copy count as stuck even though
    // pid 1 runs, so it goes.
    fs::last_write_time(dir_ / "out.txt.tmp-1-abcdef02",
                        fs::file_time_type::clock::now() - std::chrono::seconds(STALE_COPY_SECONDS + 5));
    write("out.txt.tmp-" + dead + "-1234567", "not the copies' pattern");
    write("other.txt.tmp-" + dead + "-12345678", "another file's copy");
    FileFailure failure;
    ASSERT_TRUE(replace_file_atomically(path("out.txt"), "new", failure)) << failure.message();
    EXPECT_EQ(read("out.txt"), "new");
    EXPECT_EQ(read("victim.txt"), "precious");
    // Removed are the dead writer's regular file 12345678 and the stale abcdef02; kept are the
    // link, the folder, the live writer's fresh copy, the seven-digit name and the other file's
    // copy.
    std::vector<std::string> kept = {
        "other.txt.tmp-" + dead + "-12345678",
        "out.txt",
        "out.txt.tmp",
        "out.txt.tmp-" + dead + "-00000001/",
        "out.txt.tmp-" + dead + "-0badf00d",
        "out.txt.tmp-" + dead + "-1234567",
        "out.txt.tmp-1-abcdef01",
        "victim.txt",
    };
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(listing(), kept) << "only the copies of out.txt whose writer is gone, regular files, are removed";
}

TEST(CopyName, OnlyTheCopiesOwnPatternIsTaken) {
    struct Case {
        std::string entry;
        bool copy;
        long pid;
    };
    // Accepted names are the target, .tmp-, a positive decimal pid, a dash and exactly eight
    // lowercase hex digits; an empty pid, pid 0, a ten-digit pid, 42x, upper-case hex, a wrong
    // length, a suffix or a different target are refused.
    const Case cases[] = {
        {"records.txt.tmp-4242-0a1b2c3d", true, 4242},
        {"records.txt.tmp-1-ffffffff", true, 1},
        {"records.txt.tmp", false, 0},
        {"records.txt.tmp-", false, 0},
        {"records.txt.tmp-4242-0A1B2C3D", false, 0},
        {"records.txt.tmp-4242-0a1b2c3", false, 0},
        {"records.txt.tmp-4242-0a1b2c3d0", false, 0},
        {"records.txt.tmp--0a1b2c3d", false, 0},
        {"records.txt.tmp-0-0a1b2c3d", false, 0},
        {"records.txt.tmp-1234567890-0a1b2c3d", false, 0},
        {"records.txt.tmp-42x-0a1b2c3d", false, 0},
        {"Records.txt.tmp-4242-0a1b2c3d", false, 0},
        {"records.txt.tmp-4242-0a1b2c3d.txt", false, 0},
        {"xrecords.txt.tmp-4242-0a1b2c3d", false, 0},
    };
    for (const Case& c : cases) {
        // The pid is read back only on a match.
        long pid = 0;
        EXPECT_EQ(is_copy_name(c.entry, "records.txt", pid), c.copy) << c.entry;
        if (c.copy) {
            EXPECT_EQ(pid, c.pid) << c.entry;
        }
    }
}

TEST(Trim, DropsBlanksTabsAndLineEndsAroundTheText) {
    // Spaces, tabs, CR and LF go only from the two ends; inner blanks and the # stay.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},           {" \t\r\n", ""}, {"word", "word"},       {"  two words\t\r", "two words"},
        {"\ra b\n", "a b"}, {"x", "x"},      {" # note ", "# note"},
    };
    for (const auto& [text, trimmed] : cases) EXPECT_EQ(trim(text), trimmed) << '"' << text << '"';
}

TEST(SplitLines, CrLfLoneLfAndLoneCrEachEndALine) {
    // A final line end adds no empty line, so a\r\nb\r\n gives two lines; x\r\r\ny is a lone CR
    // and then CR LF, giving an empty middle line.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\n\rb", {"a", "", "b"}},  // LF CR is two line ends
        {"\r\n\r\n", {"", ""}},
        {"x\r\r\ny", {"x", "", "y"}},
        {"nul\0 kept"s, {"nul\0 kept"s}},
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(split_lines(text), lines) << '"' << text << '"';
}

}  // namespace
}  // namespace vorpel
