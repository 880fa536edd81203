// The desktop icon drawn from the sheet: every size shows the same sharp
// picture of the player in the colours of play, on black.

#include <gtest/gtest.h>

#include <set>

#include "runtime/file_io.h"
#include "tools/sheet/icon.h"
#include "tools/sheet/sheet_pcx.h"
#include "video/page_colours.h"

namespace vorpel::sheet {
namespace {

std::vector<unsigned char> committed_sheet() {
    std::vector<unsigned char> bytes;
    FileFailure failure;
    EXPECT_TRUE(read_whole_file(std::string(VORPEL_SOURCE_DIR) + "/data/default.pcx", bytes, failure))
        << failure.message();
    return bytes;
}

// The smallest rectangle that holds every pixel that is not black.
struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    int w() const { return right - left + 1; }
    int h() const { return bottom - top + 1; }
};

Box lit_box(const RgbPicture& p) {
    Box b;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            if (p.rgb[static_cast<std::size_t>(y * p.w + x)] != 0) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

uint32_t at(const RgbPicture& p, int x, int y) { return p.rgb[static_cast<std::size_t>(y * p.w + x)]; }

TEST(SheetIcon, TheSmallestShowsThePlayerInTheColoursOfPlayOnBlack) {
    RgbPicture icon;
    std::string error;
    ASSERT_TRUE(draw_icon(committed_sheet(), 16, icon, error)) << error;
    ASSERT_EQ(icon.w, 16);
    ASSERT_EQ(icon.h, 16);
    const std::set<uint32_t> colours(icon.rgb.begin(), icon.rgb.end());
    // The body yellow, the leaf light green, the feet red; the outline and
    // the square black. Attribute 0 is not painted: no floor green.
    for (const unsigned c : {14u, 10u, 4u, 0u}) EXPECT_TRUE(colours.count(RGBI_COLOURS[c])) << "colour " << c;
    EXPECT_FALSE(colours.count(RGBI_COLOURS[2])) << "the floor shows through";
    for (const uint32_t c : colours)
        EXPECT_TRUE(std::find(std::begin(RGBI_COLOURS), std::end(RGBI_COLOURS), c) != std::end(RGBI_COLOURS))
            << std::hex << c << " is none of the 16 colours";
}

TEST(SheetIcon, EveryHicolorSizeIsTheSmallestEnlargedSharplyAndCentred) {
    const std::vector<unsigned char> sheet = committed_sheet();
    RgbPicture small;
    std::string error;
    ASSERT_TRUE(draw_icon(sheet, 16, small, error)) << error;
    const Box s = lit_box(small);
    for (const int size : {24, 32, 48, 64, 128, 256, 1024}) {
        SCOPED_TRACE(size);
        RgbPicture icon;
        ASSERT_TRUE(draw_icon(sheet, size, icon, error)) << error;
        ASSERT_EQ(icon.w, size);
        ASSERT_EQ(icon.h, size);
        const Box b = lit_box(icon);
        const int k = b.w() / s.w();
        EXPECT_GE(k, size / 18) << "the player fills the square";
        ASSERT_EQ(b.w(), k * s.w());
        ASSERT_EQ(b.h(), k * s.h());
        for (int y = 0; y < b.h(); ++y)
            for (int x = 0; x < b.w(); ++x)
                ASSERT_EQ(at(icon, b.left + x, b.top + y), at(small, s.left + x / k, s.top + y / k))
                    << "pixel " << x << ", " << y << " of the lit part";
        // The sprite's black outline may sit one enlarged pixel off the lit part.
        EXPECT_LE(std::abs(b.left - (size - 1 - b.right)), 2 * k + 1);
        EXPECT_LE(std::abs(b.top - (size - 1 - b.bottom)), 2 * k + 1);
    }
}

TEST(SheetIcon, ABlankPlayerIsRefused) {
    RgbPicture icon;
    std::string error;
    EXPECT_FALSE(draw_icon(encode_pcx(PagePixels{}), 32, icon, error));
    EXPECT_EQ(error, "the player sprite 6 is blank");
}

}  // namespace
}  // namespace vorpel::sheet
