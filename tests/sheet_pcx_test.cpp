// The sheet file the art tool writes: it obeys the game's reading rule,
// decodes back to the same page with the game's own decoder, carries a
// standard PCX header and palette, and faulty files are described, not
// misread.

#include <gtest/gtest.h>

#include "assets/builtin_tables.h"
#include "assets/pcx_loader.h"
#include "tools/sheet/sheet_pcx.h"

namespace vorpel::sheet {
namespace {

// A page that tries the encoder: every attribute in long and short runs,
// runs longer than 63, runs that would cross a line end, lone pixels.
PagePixels test_page() {
    PagePixels page{};
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x) {
            int a = 0;
            if (y % 4 == 0)
                a = (x / 70) % 16;  // runs longer than 63
            else if (y % 4 == 1)
                a = (x + y) % 16;  // no two alike
            else if (y % 4 == 2)
                a = x < 3 || x > 300 ? 11 : (x / 5 + y) % 16;  // runs meeting the line ends
            else
                a = (x / 2 + y) % 16;  // pairs
            page[static_cast<std::size_t>(y * SCREEN_W + x)] = static_cast<uint8_t>(a);
        }
    return page;
}

int get16(const std::vector<unsigned char>& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

TEST(SheetPcx, WriterObeysTheGameRuleAndDecodesToTheSamePage) {
    const PagePixels page = test_page();
    const std::vector<unsigned char> bytes = encode_pcx(page);

    // Walk the stream as the game reads it: runs carry 241..255 and stay on
    // their line; every other byte is one attribute 0..15.
    std::size_t pos = PCX_HEADER_SIZE;
    int k = 0, runs = 0;
    while (k < SCREEN_W * SCREEN_H) {
        ASSERT_LT(pos, bytes.size());
        const unsigned char c = bytes[pos];
        if (c >= 193) {
            ASSERT_GE(bytes[pos + 1], 241) << "run at byte " << pos;
            ASSERT_LE(k % SCREEN_W + (c - 192), SCREEN_W) << "run across a line at byte " << pos;
            k += c - 192;
            pos += 2;
            ++runs;
        } else {
            ASSERT_LE(c, 15) << "single pixel at byte " << pos;
            ++k;
            ++pos;
        }
    }
    EXPECT_EQ(k, SCREEN_W * SCREEN_H);
    EXPECT_EQ(bytes.size() - pos, static_cast<std::size_t>(PCX_PALETTE_SIZE));
    EXPECT_GT(runs, 1000);  // repeated pixels of run attributes are packed

    Display d;
    d.open_display();
    decode_pcx(d, bytes, pcx_colour_map);
    EXPECT_TRUE(d.page(0) == page);
    EXPECT_TRUE(pcx_problems(bytes).empty());
}

TEST(SheetPcx, HeaderAndPaletteAreStandardAndShowTheStartUpColours) {
    const std::vector<unsigned char> bytes = encode_pcx(PagePixels{});
    EXPECT_EQ(bytes[0], 10);  // manufacturer
    EXPECT_EQ(bytes[1], 5);   // version with a 256-colour palette
    EXPECT_EQ(bytes[2], 1);   // run-length encoded
    EXPECT_EQ(bytes[3], 8);   // bits per pixel
    EXPECT_EQ(get16(bytes, 4), 0);
    EXPECT_EQ(get16(bytes, 6), 0);
    EXPECT_EQ(get16(bytes, 8), 319);
    EXPECT_EQ(get16(bytes, 10), 199);
    EXPECT_EQ(bytes[65], 1);  // planes
    EXPECT_EQ(get16(bytes, 66), 320);
    EXPECT_EQ(get16(bytes, 68), 1);

    const std::size_t palette = bytes.size() - PCX_PALETTE_SIZE;
    EXPECT_EQ(bytes[palette], 12);
    struct Case {
        int value;
        uint32_t rgb;
    };
    const Case cases[] = {
        {0, 0x000000},   {1, 0x0000AA},   {3, 0x000000},  // 3 shows black after start-up
        {6, 0x00AA00},   {9, 0x555555},   {11, 0xAAAAAA},  {13, 0x555555},  {14, 0xFFFF55}, {15, 0x555555},
        {241, 0xAAAAAA}, {242, 0x000000}, {244, 0xFFFF55}, {249, 0x000000},  // runs: through the colour map first
    };
    for (const Case& c : cases) {
        const std::size_t at = palette + 1 + 3 * static_cast<std::size_t>(c.value);
        const uint32_t rgb = (uint32_t{bytes[at]} << 16) | (uint32_t{bytes[at + 1]} << 8) | bytes[at + 2];
        EXPECT_EQ(rgb, c.rgb) << "pixel value " << c.value;
    }
}

TEST(SheetPcx, FaultsAreDescribed) {
    const std::vector<unsigned char> good = encode_pcx(PagePixels{});
    auto with = [&](std::size_t at, std::vector<unsigned char> replace) {
        std::vector<unsigned char> b = good;
        for (std::size_t i = 0; i < replace.size(); ++i) b[at + i] = replace[i];
        return b;
    };
    std::vector<unsigned char> no_palette(good.begin(), good.end() - PCX_PALETTE_SIZE);
    std::vector<unsigned char> truncated(good.begin(), good.begin() + 200);
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* message;
    };
    const Case cases[] = {
        {"shorter than a header", {10, 5, 1}, "fewer than the 128-byte PCX header"},
        {"run value below 241", with(128, {0xC5, 7}), "has the value 7; the game takes only 241..255"},
        {"run across a line", with(128, {0xFF, 242, 0xFF, 242, 0xFF, 242, 0xFF, 242, 0xFF, 242, 0xFF, 242}),
         "crosses into the next scan line"},
        {"single pixel above 15", with(128, {100}), "has the value 100; attributes are 0..15"},
        {"wrong window", with(8, {0x3F, 0x00}), "header: window right is 63, should be 319"},
        {"picture cut short", truncated, "the picture data ends at pixel"},
        {"no palette", no_palette, "no 256-colour palette"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = pcx_problems(c.bytes);
        std::string all;
        for (const std::string& p : problems) all += p + "\n";
        EXPECT_NE(all.find(c.message), std::string::npos) << c.what << ":\n" << all;
    }
}

TEST(SheetPcx, ReadingRefusesWhatIsNoSheet) {
    const std::vector<unsigned char> good = encode_pcx(PagePixels{});
    std::vector<unsigned char> bad_run = good;
    bad_run[128] = 0xC3;
    bad_run[129] = 12;
    std::vector<unsigned char> png_like = good;
    png_like[0] = 137;
    struct Case {
        std::vector<unsigned char> bytes;
        const char* message;
    };
    const Case cases[] = {
        {{}, "not a PCX picture: 0 bytes"},
        {png_like, "it starts with the byte 137"},
        {bad_run, "the game cannot read it: run value 12"},
    };
    for (const Case& c : cases) {
        PagePixels page;
        std::string error;
        EXPECT_FALSE(decode_sheet(c.bytes, page, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace vorpel::sheet
