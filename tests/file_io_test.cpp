// The general file services: whole-file reads and their failures, the
// one-step replace that leaves the old file and no copy behind when it fails,
// and trimming.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "runtime/file_io.h"

namespace vorpel {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class FileIo : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vorpel_file_io_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& leaf) const { return (dir_ / leaf).string(); }
    void write(const std::string& leaf, const std::string& bytes) const {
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
        for (const auto& entry : fs::recursive_directory_iterator(dir_))
            names.push_back(fs::relative(entry.path(), dir_).string() + (entry.is_directory() ? "/" : ""));
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path dir_;
};

TEST_F(FileIo, ReadsEveryByteOrSaysWhyNot) {
    write("plain.txt", "A\r\nB\0C\x1a\xff"s);
    write("empty.txt", "");
    fs::create_directories(dir_ / "folder");
    struct Case {
        std::string leaf;
        bool read;
        std::string bytes;
        int err;
    };
    const Case cases[] = {
        {"plain.txt", true, "A\r\nB\0C\x1a\xff"s, 0}, {"empty.txt", true, "", 0},
        {"missing.txt", false, "", ENOENT},           {"nofolder/level.txt", false, "", ENOENT},
        {"plain.txt/level.txt", false, "", ENOTDIR},  {"folder", false, "", EISDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaf);
        std::string bytes = "left over";
        FileFailure failure;
        EXPECT_EQ(read_whole_file(path(c.leaf), bytes, failure), c.read);
        EXPECT_EQ(bytes, c.bytes);
        if (c.read) continue;
        EXPECT_EQ(failure.err, c.err);
        EXPECT_FALSE(failure.after_open);
        const std::string message = failure.message();
        EXPECT_EQ(message.find("cannot open " + path(c.leaf) + ": "), 0u) << message;
        EXPECT_EQ(message.find("it is a folder") != std::string::npos, c.err == EISDIR) << message;
    }
    std::vector<unsigned char> raw;
    FileFailure failure;
    ASSERT_TRUE(read_whole_file(path("plain.txt"), raw, failure));
    EXPECT_EQ(raw, (std::vector<unsigned char>{'A', '\r', '\n', 'B', 0, 'C', 0x1a, 0xff}));
}

TEST_F(FileIo, ReplaceWritesANewFileOrReplacesTheOld) {
    FileFailure failure;
    ASSERT_TRUE(replace_file_atomically(path("new.txt"), "fresh\0bytes"s, failure)) << failure.message();
    EXPECT_EQ(read("new.txt"), "fresh\0bytes"s);
    write("old.txt", "a much longer old content");
    ASSERT_TRUE(replace_file_atomically(path("old.txt"), std::vector<unsigned char>{'n', 'e', 'w'}, failure))
        << failure.message();
    EXPECT_EQ(read("old.txt"), "new");
    EXPECT_EQ(listing(), (std::vector<std::string>{"new.txt", "old.txt"})) << "no copy left behind";
}

TEST_F(FileIo, AFailedReplaceLeavesTheOldFileAndNoCopy) {
    struct Case {
        const char* what;
        std::string target;
        std::function<void()> prepare;
        const char* doing;              // "": the target is a folder
        std::vector<std::string> left;  // the folder afterwards
    };
    const Case cases[] = {
        {"a folder that does not exist", path("nofolder/out.txt"), [] {}, "cannot create the new copy of", {}},
        {"a folder in the target's place",
         path("out"),
         [this] {
             fs::create_directories(dir_ / "out");
             write("out/inside.txt", "kept");
         },
         "cannot replace",
         {"out/", "out/inside.txt"}},
        {"a folder in the new copy's place",
         path("out.txt"),
         [this] {
             write("out.txt", "old");
             fs::create_directories(dir_ / "out.txt.tmp");
         },
         "cannot create the new copy of",
         {"out.txt", "out.txt.tmp/"}},
        // The kernel's folder refuses new files to every user, root included.
        {"a folder no one may write", "/sys/vorpel_out.txt", [] {}, "cannot create the new copy of", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.prepare();
        FileFailure failure;
        EXPECT_FALSE(replace_file_atomically(c.target, "new", failure));
        EXPECT_NE(failure.err, 0);
        EXPECT_EQ(failure.message().find(std::string(c.doing) + " " + c.target + ": "), 0u) << failure.message();
        EXPECT_EQ(listing(), c.left);
        if (fs::is_regular_file(dir_ / "out.txt")) {
            EXPECT_EQ(read("out.txt"), "old");
        }
    }
}

TEST(Trim, DropsBlanksTabsAndLineEndsAroundTheText) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},           {" \t\r\n", ""}, {"word", "word"},       {"  two words\t\r", "two words"},
        {"\ra b\n", "a b"}, {"x", "x"},      {" # note ", "# note"},
    };
    for (const auto& [text, trimmed] : cases) EXPECT_EQ(trim(text), trimmed) << '"' << text << '"';
}

}  // namespace
}  // namespace vorpel
