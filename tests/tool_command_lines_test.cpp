// The modder tools and the runner as a modder runs them: every bad command
// line is refused with a line naming the argument, then the usage, status 2;
// every input that is no regular file, too large or cut short and every
// output that cannot be written is named with its reason, status 1; what
// they echo shows control and binary bytes escaped; and a refused command
// changes nothing in the folder.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "assets/pcx_loader.h"
#include "file_bytes.h"
#include "folder_snapshot.h"
#include "run_program.h"
#include "runtime/file_io.h"
#include "scratch_folder.h"

namespace vorpel {
namespace {

namespace fs = std::filesystem;

const std::string SOURCE = VORPEL_SOURCE_DIR;

using testing::file_bytes;

// The CRC of a PNG chunk: its type and data.
uint32_t chunk_crc(const std::string& bytes) {
    // A reflected CRC-32 as PNG chunks use it: start from all ones, fold in each byte low bit
    // first, and invert the result at the end.
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        // The mask 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is XORed in without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Four bytes, most significant first, as PNG stores every chunk length, width, height and CRC.
std::string big_endian(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// The length field counts only the data, while the CRC covers the type and the data, so an empty
// chunk such as IEND is twelve bytes.
std::string chunk(const std::string& type, const std::string& data) {
    return big_endian(static_cast<uint32_t>(data.size())) + type + data + big_endian(chunk_crc(type + data));
}

// A PNG that claims w x h RGB pixels and holds no picture data at all: only
// a reader that looks at the header first can name its size.
std::string png_header_only(uint32_t w, uint32_t h) {
    // Eight signature bytes, then IHDR's 13 data bytes: width, height, bit depth 8, colour type 2
    // and three zero method bytes. The IDAT that follows is empty.
    return std::string("\x89PNG\r\n\x1a\n", 8) +
           chunk("IHDR", big_endian(w) + big_endian(h) + std::string("\x08\x02\x00\x00\x00", 5)) + chunk("IDAT", "") +
           chunk("IEND", "");
}

// A folder of hostile inputs and good ones, beside the tools' outputs.
class ToolCommandLines : public ::testing::Test {
protected:
    // SetUp runs afresh before each test, so every test starts from the same untouched files and
    // may write its own outputs beside them.
    void SetUp() override {
        fs::create_directories(dir_ / "sub");
        // These pipes have no writer, so a tool that opened one for reading before checking its
        // type would block instead of refusing it.
        for (const char* pipe : {"pipe.txt", "pipe.pcx", "pipe.png"}) ::mkfifo((dir_ / pipe).c_str(), 0644);
        // The expected messages call this a character device, so the tools judge a name by what
        // the link points at, not by the link itself.
        fs::create_symlink("/dev/zero", dir_ / "zero.txt");
        std::ofstream{dir_ / "huge.txt"};
        // One byte past MAX_FILE_BYTES, which is why the refusals quote 4194305 bytes. resize_file
        // fills the new length with zero bytes without the test writing them.
        fs::resize_file(dir_ / "huge.txt", MAX_FILE_BYTES + 1);
        // Good copies of the shipped files, so a command meant to fail only on its arguments still
        // has real input in the folder.
        for (const char* leaf : {"default.pcx", "default.txt", "demo.txt"})
            fs::copy_file(SOURCE + "/data/" + leaf, dir_ / leaf);
        const std::string sheet = file_bytes(SOURCE + "/data/default.pcx");
        // The first half of a good sheet: a PCX that begins properly but whose picture data stops
        // early.
        std::ofstream(dir_ / "half.pcx", std::ios::binary) << sheet.substr(0, sheet.size() / 2);
        // The expected message depends on how many pixels that half decodes to, so the count is
        // taken from the loader rather than written into the test.
        half_pixels_ = pcx_pixels_held(std::vector<unsigned char>(sheet.begin(), sheet.begin() + sheet.size() / 2));
        // Claims 20000 x 20000 with no picture data, so the size in the import refusal can only
        // have come from the header.
        std::ofstream(dir_ / "big.png", std::ios::binary) << png_header_only(20000, 20000);
        // A text chunk claiming 1.9 GB in a 69-byte file.
        std::string boast = png_header_only(320, 200);
        // Offset 33 lies just past the signature (8 bytes) and the IHDR chunk (4 + 4 + 13 + 4 =
        // 25). The 12 inserted bytes are a length field carrying the 1950701684 the messages
        // quote, the type tEXt and four more bytes, and 57 + 12 gives the 69-byte file.
        boast.insert(33, big_endian(0x74455874) + "tEXt" + "IDAT");
        std::ofstream(dir_ / "boast.png", std::ios::binary) << boast;
        // The same claim in a chunk header that ends the file.
        std::ofstream(dir_ / "cut.png", std::ios::binary) << boast.substr(0, 41);
        // A source folder whose one level is a named pipe, so build must refuse it under the
        // source's own name.
        fs::create_directories(dir_ / "pipe_src");
        ::mkfifo((dir_ / "pipe_src/01_level.txt").c_str(), 0644);
        fs::create_directories(dir_ / "nul_src");
        // A NUL inside the first key word, which the expected message shows escaped as \x00 before
        // listing the allowed keys.
        std::ofstream(dir_ / "nul_src/01_level.txt", std::ios::binary) << std::string("titl\0e: X\nmap:\n", 15);
        std::ofstream(dir_ / "nul.txt", std::ios::binary) << std::string("wait 1\nfl\0y \x1b[2J\n", 18);
        // A script that is itself fine but whose dump target is the pipe, so the failure comes
        // from the dump.
        std::ofstream(dir_ / "dump.txt", std::ios::binary) << "wait 1\ndump pipe.txt\nwait 1\n";
        std::ofstream(dir_ / "binary.txt", std::ios::binary) << std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff", 18);
        fs::create_symlink("/proc/self/mem", dir_ / "mem.txt");  // its first page cannot be read, even by root
    }
    // Converts to a path for the / operator, and path() gives it to the tools as their working
    // folder.
    testing::ScratchFolder dir_{"tool_lines"};
    // Set in SetUp from the half sheet and used only in the sheet tool's expected messages.
    int half_pixels_ = 0;
};

// One command line and how the tool must refuse it.
struct Case {
    std::vector<std::string> args;
    int status;
    std::string says;   // the first line on stderr, less the tool's name
    // False for failures that exit with status 2 but are not about the command line, such as the
    // runner's script errors, which print no usage.
    bool usage = true;  // with status 2: the usage follows
};

// Runs each case with the scratch folder as working folder, so relative names in args resolve
// inside it.
void expect_refusals(const fs::path& dir, const std::string& tool, const std::vector<Case>& cases) {
    // Messages begin with the program's file name, not the full build path it is run from.
    const std::string name = fs::path(tool).filename().string();
    for (const Case& c : cases) {
        std::string line;
        // Each argument is quoted in the trace so empty and blank arguments stay visible.
        for (const std::string& a : c.args) line += " '" + a + "'";
        SCOPED_TRACE(name + line);
        // Taken before the run and compared after it, so any file a refused command creates,
        // removes or alters fails the case.
        const auto before = testing::snapshot(dir);
        const testing::Ran ran = testing::run_program({tool, c.args, dir});
        EXPECT_EQ(ran.status, c.status) << ran.err;
        // find gives npos for a message without a newline, and substr then keeps the whole
        // message.
        EXPECT_EQ(ran.err.substr(0, ran.err.find('\n')), name + ": " + c.says);
        // The usage is looked for after a newline, so it must follow the message line, never
        // replace it.
        EXPECT_EQ(ran.err.find("\nusage: " + name) != std::string::npos, c.status == 2 && c.usage) << ran.err;
        EXPECT_EQ(ran.out, "") << "nothing said done";
        EXPECT_EQ(testing::snapshot(dir), before) << "a refused command changed the folder";
    }
}

TEST_F(ToolCommandLines, TheLevelTool) {
    // Shared by the open and replace refusals, which name the kind of file the same way.
    const std::string pipe = ": it is not a regular file (a named pipe)";
    expect_refusals(
        dir_.path(), VORPEL_LEVELS_TOOL,
        {
            {{}, 2, "no command"},
            {{"frob"}, 2, "unknown command 'frob'"},
            {{"\xff\x01"}, 2, "unknown command '\\xff\\x01'"},
            {{"build", "levels"}, 2, "build takes a folder of level sources and the level file to write"},
            {{"check", "a.txt", "b.txt"}, 2, "unexpected argument 'b.txt'"},
            {{"legend", "x"}, 2, "unexpected argument 'x'"},
            {{"check", ""}, 2, "check takes one level file, not an empty name"},
            {{"check", "pipe.txt"}, 1, "cannot open pipe.txt" + pipe},
            {{"check", "zero.txt"}, 1, "cannot open zero.txt: it is not a regular file (a character device)"},
            {{"check", "huge.txt"},
             1,
             "cannot read huge.txt: it holds more than 4 MiB (4194305 bytes); no file of the game is that "
             "large"},
            {{"check", "sub"}, 1, "cannot open sub: it is a folder"},
            {{"check", "bad\x01name\xff.txt"}, 1, "cannot open bad\\x01name\\xff.txt: No such file or directory"},
            {{"build", SOURCE + "/levels", "pipe.txt"}, 1, "cannot replace pipe.txt" + pipe},
            {{"build", SOURCE + "/levels", "zero.txt"},
             1,
             "cannot replace zero.txt: it is not a regular file (a character device)"},
        });
    // A source's own problems are named by the source, as a compiler does.
    const struct {
        const char* folder;
        std::string says;
    } sources[] = {
        {"pipe_src", "cannot open pipe_src/01_level.txt" + pipe},
        {"nul_src",
         "nul_src/01_level.txt line 1: \"titl\\x00e: X\" is not one of title:, subtitle:, lives:, chasers:, "
         "roamers:, power:, style:, map:"},
    };
    // The whole of stderr is compared here: a single line naming the file, with no tool-name
    // prefix and no usage.
    const testing::Ran binary = testing::run_program({VORPEL_LEVELS_TOOL, {"check", "binary.txt"}, dir_.path()});
    EXPECT_EQ(binary.status, 1);
    EXPECT_EQ(binary.err,
              "binary.txt: the level count \"\\x89PNG\" on line 1 is not a whole number of -32768..32767\n");
    // Each bad source must fail the build with the source's own message first, then a note that
    // out.txt was not written, and leave no out.txt behind.
    for (const auto& s : sources) {
        const testing::Ran ran =
            testing::run_program({VORPEL_LEVELS_TOOL, {"build", s.folder, "out.txt"}, dir_.path()});
        EXPECT_EQ(ran.status, 1) << s.folder;
        EXPECT_EQ(ran.err.substr(0, ran.err.find('\n')), s.says);
        EXPECT_NE(ran.err.find("vorpel-levels: out.txt not written"), std::string::npos) << ran.err;
        EXPECT_FALSE(fs::exists(dir_ / "out.txt")) << s.folder;
    }
}

TEST_F(ToolCommandLines, TheSheetTool) {
    // The same prefix serves a missing value as it stands, and a bad one with ", not '...'" added.
    const std::string scale = "--scale takes a whole number 1..16";
    // Trailing letters, a minus sign and zero all fail the range 1..16. icon takes no --scale,
    // only --size within 16..1024.
    expect_refusals(
        dir_.path(), VORPEL_SHEET_TOOL,
        {
            {{}, 2, "no command"},
            {{"frob"}, 2, "unknown command 'frob'"},
            {{"build", SOURCE + "/art"}, 2, "build takes an art folder and the sheet to write"},
            {{"build", SOURCE + "/art", "out.pcx", "--allow"}, 2, "unexpected argument '--allow'"},
            {{"build", SOURCE + "/art", "out.pcx", "--allow-missing", "x"}, 2, "unexpected argument 'x'"},
            {{"check", "a.pcx", "b.pcx"}, 2, "unexpected argument 'b.pcx'"},
            {{"export", "--scale", "o.png"}, 2, "export takes a sheet and the PNG picture to write, not '--scale'"},
            {{"preview", "default.pcx", "o.png", "--scale"}, 2, scale},
            {{"preview", "default.pcx", "o.png", "--scale", "0"}, 2, scale + ", not '0'"},
            {{"scene", "default.pcx", "o.png", "--scale", "2x"}, 2, scale + ", not '2x'"},
            {{"scene", "default.pcx", "o.png", "--scale", "-3"}, 2, scale + ", not '-3'"},
            {{"scene", "default.pcx", "o.png", "--zoom", "2"}, 2, "unexpected argument '--zoom'"},
            {{"icon", "default.pcx", "o.png", "--size", "15"}, 2, "--size takes a whole number 16..1024, not '15'"},
            {{"icon", "default.pcx", "o.png", "--size", "1025"}, 2, "--size takes a whole number 16..1024, not '1025'"},
            {{"icon", "default.pcx", "o.png", "--scale", "2"}, 2, "unexpected argument '--scale'"},
            {{"icon", "half.pcx", "o.png"},
             1,
             "half.pcx: the game cannot read it: it ends after " + std::to_string(half_pixels_) +
                 " of the sheet's 64000 pixels"},
            {{"check", "pipe.pcx"}, 1, "cannot open pipe.pcx: it is not a regular file (a named pipe)"},
            {{"check", "huge.txt"},
             1,
             "cannot read huge.txt: it holds more than 4 MiB (4194305 bytes); no file of the game is that large"},
            {{"export", "half.pcx", "o.png"},
             1,
             "half.pcx: the game cannot read it: it ends after " + std::to_string(half_pixels_) +
                 " of the sheet's 64000 pixels"},
            {{"export", "\x1b[31m.pcx", "o.png"}, 1, "cannot open \\x1b[31m.pcx: No such file or directory"},
            {{"export", "default.pcx", "nofolder/o.png"},
             1,
             "cannot create the new copy of nofolder/o.png: No such file or directory"},
            {{"export", "default.pcx", "pipe.png"},
             1,
             "cannot replace pipe.png: it is not a regular file (a named pipe)"},
            {{"import", "big.png", "out.pcx"},
             1,
             "big.png: the picture is 20000 x 20000, a sheet is 320 x 200; out.pcx not written"},
            {{"import", "boast.png", "out.pcx"},
             1,
             "boast.png: a chunk at byte 33 claims 1950701684 bytes, but only 24 follow"},
            {{"import", "cut.png", "out.pcx"},
             1,
             "cut.png: a chunk at byte 33 claims 1950701684 bytes, but only 0 follow"},
            {{"import", "pipe.png", "out.pcx"}, 1, "cannot open pipe.png: it is not a regular file (a named pipe)"},
            {{"build", SOURCE + "/art", "pipe.pcx"},
             1,
             "cannot replace pipe.pcx: it is not a regular file (a named pipe)"},
        });
}

TEST_F(ToolCommandLines, TheDemoTool) {
    const std::string seeds = "SEEDS must be a whole number of 1..1000000, not ";
    // The demo tool names its outputs by absolute path, so the expected text is built from the
    // scratch folder's absolute path.
    const std::string here = fs::absolute(dir_.path()).string();
    expect_refusals(
        dir_.path(), VORPEL_DEMO_TOOL,
        {
            {{}, 2, "no command"},
            {{"frob"}, 2, "unknown command 'frob'"},
            {{"check"}, 2, "check takes the folder DIR of the game's files"},
            {{"check", "nofolder"}, 2, "DIR must be a folder, not 'nofolder'"},
            {{"check", "demo.txt"}, 2, "DIR must be a folder, not 'demo.txt'"},
            {{"check", ".", "abc"}, 2, seeds + "'abc'"},
            {{"check", ".", "0"}, 2, seeds + "'0'"},
            {{"check", ".", "-5"}, 2, seeds + "'-5'"},
            {{"check", ".", "2x"}, 2, seeds + "'2x'"},
            {{"check", ".", ""}, 2, seeds + "''"},
            {{"check", ".", "1000001"}, 2, seeds + "'1000001'"},
            {{"check", ".", "\xff"}, 2, seeds + "'\\xff'"},
            {{"check", ".", "1", "2"}, 2, "unexpected argument '2'"},
            {{"record", ".", "--worlds"}, 2, "--worlds takes a whole number of 1..1000"},
            {{"record", ".", "--worlds", "0"}, 2, "--worlds takes a whole number of 1..1000, not '0'"},
            {{"record", ".", "--horizon", "2x"}, 2, "--horizon takes a whole number of 1..1000, not '2x'"},
            {{"record", ".", "--fast"}, 2, "unknown option '--fast'"},
            {{"record", ".", "a.txt", "b.txt"}, 2, "unexpected argument 'b.txt'"},
            // Refused before minutes of planning, and never said written.
            {{"record", ".", "nofolder/demo.txt"},
             1,
             "cannot write " + here + "/nofolder/demo.txt: the folder " + here + "/nofolder does not exist"},
            {{"record", ".", "sub"}, 1, "cannot write " + here + "/sub: it is a folder"},
            {{"record", ".", "pipe.txt"}, 1, "cannot write " + here + "/pipe.txt: it is not a regular file"},
        });
}

TEST_F(ToolCommandLines, TheRunner) {
    const std::string seed = "--seed takes a number, not ";
    // nan, inf and 1e300 are refused as seeds, although a floating-point parse would accept them.
    // The last four cases keep status 2 but print no usage.
    expect_refusals(
        dir_.path(), VORPEL_RUNNER,
        {
            {{"--seed"}, 2, "--seed takes a number"},
            {{"--seed", "nope"}, 2, seed + "'nope'"},
            {{"--seed", "nan"}, 2, seed + "'nan'"},
            {{"--seed", "inf"}, 2, seed + "'inf'"},
            {{"--seed", "1e300"}, 2, seed + "'1e300'"},
            {{"--seed", "2x"}, 2, seed + "'2x'"},
            {{"--script"}, 2, "--script takes a file"},
            {{"--script", ""}, 2, "--script takes a file, not an empty name"},
            {{"--frob"}, 2, "unexpected argument '--frob'"},
            {{"--seed", "1"}, 2, "no script: name one with --script FILE"},
            // A script or a dump that fails is no fault of the command line.
            {{"--script", "pipe.txt"},
             2,
             "the script: cannot open pipe.txt: it is not a regular file (a named pipe)",
             false},
            {{"--script", "huge.txt"},
             2,
             "the script: cannot read huge.txt: it holds more than 4 MiB (4194305 bytes); no file of the "
             "game is that large",
             false},
            {{"--script", "nul.txt"}, 2, "nul.txt: script line 2: unknown command: \"fl\\x00y \\x1b[2J\"", false},
            {{"--script", "dump.txt"},
             2,
             "cannot write the dump \"pipe.txt\": it is not a regular file (a named pipe)",
             false},
        });
}

// The game reads its files with CR LF, LF or CR line ends; the tools read
// their sources the same way and build the same files from them.
TEST_F(ToolCommandLines, SourcesWithAnyLineEndsBuildTheSameFiles) {
    // Rewrites every .txt in from, putting the given end after each line, and copies no other
    // files. The content survives only if split_lines accepts all three ends.
    const auto copy_with_ends = [](const fs::path& from, const fs::path& to, const std::string& end) {
        fs::create_directories(to);
        for (const auto& entry : fs::directory_iterator(from)) {
            if (entry.path().extension() != ".txt") continue;
            std::string out;
            for (const std::string& line : split_lines(file_bytes(entry.path()))) out += line + end;
            std::ofstream(to / entry.path().filename(), std::ios::binary) << out;
        }
    };
    // Each pass builds the levels, the sheet and a script run from sources that use one kind of
    // line end.
    for (const std::string end : {"\r", "\n", "\r\n"}) {
        SCOPED_TRACE(end == "\r" ? "CR" : end == "\n" ? "LF" : "CR LF");
        // The previous pass's copies are removed so that files written with another line end
        // cannot remain.
        fs::remove_all(dir_ / "levels");
        fs::remove_all(dir_ / "art");
        copy_with_ends(SOURCE + "/levels", dir_ / "levels", end);
        copy_with_ends(SOURCE + "/art", dir_ / "art", end);
        testing::Ran ran = testing::run_program({VORPEL_LEVELS_TOOL, {"build", "levels", "built.txt"}, dir_.path()});
        EXPECT_EQ(ran.status, 0) << ran.err;
        // Byte equality with the shipped files shows that the sources' line ends leave no trace in
        // what is built.
        EXPECT_TRUE(file_bytes(dir_ / "built.txt") == file_bytes(SOURCE + "/data/default.txt"));
        ran = testing::run_program({VORPEL_SHEET_TOOL, {"build", "art", "built.pcx"}, dir_.path()});
        EXPECT_EQ(ran.status, 0) << ran.err;
        EXPECT_TRUE(file_bytes(dir_ / "built.pcx") == file_bytes(SOURCE + "/data/default.pcx"));
        // The script uses the same line end, including after its last line, which the runner must
        // accept as well.
        std::ofstream(dir_ / "script.txt", std::ios::binary)
            << "wait 2" + end + "key 5" + end + "wait 2" + end + "dump bye.json" + end + "key x" + end + "wait 5" + end;
        ran = testing::run_program({VORPEL_RUNNER, {"--seed", "1", "--script", "script.txt"}, dir_.path()});
        EXPECT_EQ(ran.status, 0) << ran.err;
        // Status 0 shows that the whole script ran; the dump taken after key 5 must record
        // menu_choice 5.
        EXPECT_NE(file_bytes(dir_ / "bye.json").find("\"menu_choice\": 5"), std::string::npos) << "the exit was chosen";
    }
}

}  // namespace
}  // namespace vorpel
