// Decoding the sprite sheet: runs, single pixels, placement, and the faults.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "assets/builtin_tables.h"
#include "assets/pcx_loader.h"
#include "runtime/game_error.h"
#include "scratch_folder.h"

namespace vorpel {
namespace {

// A file is built as a 128-byte header filled with header_byte, followed by the stream. The
// decoder reads pixel data from offset 128 on.
std::vector<unsigned char> with_header(std::vector<unsigned char> stream, unsigned char header_byte = 0) {
    std::vector<unsigned char> bytes(128 + stream.size(), header_byte);
    for (std::size_t i = 0; i < stream.size(); ++i) bytes[128 + i] = stream[i];
    return bytes;
}

// The stream is decoded into page 0 through pcx_colour_map. The display is returned so a case can
// read back attributes.
Display decoded(const std::vector<unsigned char>& bytes) {
    Display d;
    d.open_display();
    // Mark the page so that pixels the decoder writes as 0 are seen as written.
    d.flood_fill(0, 0, 9, 9);
    decode_pcx(d, bytes, pcx_colour_map);
    return d;
}

TEST(PcxLoader, RunsAndSinglePixels) {
    struct Case {
        const char* what;
        std::vector<unsigned char> stream;
        std::vector<std::array<int, 3>> pixels;  // x, y, attribute
    };
    // A byte above 192 is a run of (byte - 192) copies of the next byte; for example, 195 then 241
    // gives three pixels. Other bytes, 192 among them, are single pixels. The pixel after the data
    // reads 0, not the flood's 9, so it was written too.
    const Case cases[] = {
        {"a run of three 241s", {195, 241}, {{0, 0, 11}, {1, 0, 11}, {2, 0, 11}, {3, 0, 0}}},
        {"single byte 5", {5}, {{0, 0, 5}, {1, 0, 0}}},
        {"single byte 100 shows 15", {100}, {{0, 0, 15}}},
        {"192 is one pixel, not a run", {192, 7}, {{0, 0, 15}, {1, 0, 7}}},
        {"a run of 249 gives 3", {193, 249}, {{0, 0, 3}}},
        {"values 250..255 give 0", {193, 255, 4}, {{0, 0, 0}, {1, 0, 4}}},
    };
    for (const Case& c : cases) {
        Display d = decoded(with_header(c.stream));
        for (auto [x, y, a] : c.pixels) EXPECT_EQ(d.pixel(0, x, y), a) << c.what << " at " << x << "," << y;
    }
}

TEST(PcxLoader, PixelsFollowRowsAndEveryByteIsReadOnce) {
    // 320 single pixels of 1, then one pixel of 2: it lands on the next row.
    std::vector<unsigned char> stream(320, 1);
    stream.push_back(2);
    Display d = decoded(with_header(stream));
    EXPECT_EQ(d.pixel(0, 319, 0), 1);
    EXPECT_EQ(d.pixel(0, 0, 1), 2);
    EXPECT_EQ(d.pixel(0, 1, 1), 0);  // past the end of the file: zeros
}

TEST(PcxLoader, LastPixelAndARunPastTheEnd) {
    // 63,990 pixels as runs of 63 and single bytes, then a run of 63 that
    // starts at pixel 63,990: ten visible pixels, the rest below the screen.
    std::vector<unsigned char> stream;
    int k = 0;
    // Runs of 63 (byte 255) are added while another whole run fits below 63990. That gives 1015
    // runs, or 63945 pixels, and 45 single zero bytes make up the rest.
    while (k + 63 <= 63990) {
        stream.insert(stream.end(), {255, 242});
        k += 63;
    }
    while (k < 63990) {
        stream.push_back(0);
        ++k;
    }
    // The run starts at pixel 63990 = 199 * 320 + 310. Only x 310 to 319 of row 199 fall on
    // screen, and the other 53 pixels fall below it.
    stream.insert(stream.end(), {255, 244});  // 63 pixels of attribute 14
    stream.push_back(5);                      // never read: decoding has ended
    Display d = decoded(with_header(stream));
    EXPECT_EQ(d.pixel(0, 309, 199), 0);
    EXPECT_EQ(d.pixel(0, 310, 199), 14);
    EXPECT_EQ(d.pixel(0, 319, 199), 14);
}

TEST(PcxLoader, HeaderContentDoesNotMatter) {
    const std::vector<unsigned char> stream = {195, 244, 3, 193, 248};
    Display a = decoded(with_header(stream, 0));
    // The same stream behind a header of 0 bytes and one of 0xAB must give identical pages.
    Display b = decoded(with_header(stream, 0xAB));
    EXPECT_EQ(a.page(0), b.page(0));
}

TEST(PcxLoader, RunValueOutsideTheMapIsError9) {
    // Each of these run values is refused with error 9, subscript out of range, rather than drawn.
    for (const unsigned char value : std::initializer_list<unsigned char>{10, 0, 240}) {
        Display d;
        d.open_display();
        try {
            decode_pcx(d, with_header({193, value}), pcx_colour_map);
            ADD_FAILURE() << "run value " << int{value} << " accepted";
        } catch (const GameError& e) {
            EXPECT_EQ(e.number(), ErrorNumber::subscript_out_of_range);
        }
    }
    // A file that ends right after a run byte reads the value as 0.
    Display d;
    d.open_display();
    // Byte 200 is a run of 8 with no value byte after it.
    EXPECT_THROW(decode_pcx(d, with_header({200}), pcx_colour_map), GameError);
}

TEST(PcxLoader, ASheetThatEndsBeforeItsLastPixelIsRefused) {
    // Each group of four bytes holds 1 + 1 + 48 = 50 pixels. 1280 groups give 64000 pixels in 5120
    // bytes, so the first 2560 bytes hold 32000.
    const std::vector<unsigned char> full_runs = [] {
        std::vector<unsigned char> stream;
        for (int k = 0; k < 64000; k += 50) stream.insert(stream.end(), {7, 8, 48 + 192, 241});  // 1 + 1 + 48 pixels
        return stream;
    }();
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
        int held;
    } cases[] = {
        {"an empty file", {}, 0},
        {"a header cut short", std::vector<unsigned char>(100, 10), 0},
        {"a header only", with_header({}), 0},
        {"single pixels", with_header(std::vector<unsigned char>(1000, 7)), 1000},
        {"a run missing its value", with_header({5, 6, 200}), 2},
        {"a run cut in half of the picture",
         with_header(std::vector<unsigned char>(full_runs.begin(), full_runs.begin() + 2560)), 32000},
        {"every pixel", with_header(full_runs), 64000},
        {"one pixel short", with_header(std::vector<unsigned char>(63999, 1)), 63999},
        {"a last run past the end", with_header([] {
             std::vector<unsigned char> stream(63999, 1);
             stream.push_back(255);
             stream.push_back(244);
             return stream;
         }()),
         64000},
    };
    const testing::ScratchFolder dir("pcx_short");
    const std::string name = dir.path("default.pcx").string();
    for (const auto& c : cases) {
        // pcx_pixels_held counts the pixels the bytes describe, header excluded. The last case
        // caps a run that overshoots at 64000.
        EXPECT_EQ(pcx_pixels_held(c.bytes), c.held) << c.what;
        // The same file is rewritten for each case before load_pcx reads it.
        std::ofstream(name, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
        Display d;
        d.open_display();
        try {
            load_pcx(d, name, pcx_colour_map);
            // Reaching this line means the sheet loaded, which only a full 64000-pixel sheet may
            // do. Short sheets must throw input past end of file, with a detail naming the path
            // and the pixel count held.
            EXPECT_EQ(c.held, 64000) << c.what << ": loaded";
        } catch (const GameError& e) {
            EXPECT_EQ(e.number(), ErrorNumber::input_past_end_of_file) << c.what;
            EXPECT_EQ(e.detail(),
                      "\"" + name + "\" ends after " + std::to_string(c.held) + " of the sheet's 64000 pixels")
                << c.what;
        }
    }
}

TEST(PcxLoader, MissingSheetIsReportedAndNotCreated) {
    const testing::ScratchFolder dir("pcx_missing");
    const std::string name = dir.path("default.pcx").string();
    Display d;
    d.open_display();
    // Loading a missing sheet must fail with file not found, name default.pcx in its message, and
    // leave no file at that path.
    try {
        load_pcx(d, name, pcx_colour_map);
        ADD_FAILURE() << "a missing sheet loaded";
    } catch (const GameError& e) {
        EXPECT_EQ(e.number(), ErrorNumber::file_not_found);
        EXPECT_NE(std::string(e.what()).find("default.pcx"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(name)) << "no empty sheet may be left behind";
}

}  // namespace
}  // namespace vorpel
