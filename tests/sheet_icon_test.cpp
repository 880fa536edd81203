// The desktop icon drawn from the sheet: every size shows the same sharp
// picture of the player in the colours of play, on transparency.

#include <gtest/gtest.h>

#include <set>

#include "runtime/file_io.h"
#include "tools/sheet/icon.h"
#include "tools/sheet/sheet_pcx.h"
#include "video/page_colours.h"

namespace vorpel::sheet {
namespace {

// Reads the committed sheet with EXPECT_TRUE rather than ASSERT_TRUE, because gtest's ASSERT
// macros can only be used in functions returning void; if the read fails, the test records the
// failure and goes on with whatever bytes were read.
std::vector<unsigned char> committed_sheet() {
    std::vector<unsigned char> bytes;
    FileFailure failure;
    EXPECT_TRUE(read_whole_file(std::string(VORPEL_SOURCE_DIR) + "/data/default.pcx", bytes, failure))
        << failure.message();
    return bytes;
}

// The smallest rectangle that holds every painted pixel.
struct Box {
    // The bounds start past any real coordinate so the first painted pixel replaces all four; if
    // nothing is painted, w() and h() come out negative.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    int w() const { return right - left + 1; }
    int h() const { return bottom - top + 1; }
};

// Pixels are stored row by row, so (x, y) is at index y * w + x.
uint32_t at(const IconPicture& p, int x, int y) { return p.argb[static_cast<std::size_t>(y * p.w + x)]; }

// Any nonzero word counts as painted; a clear pixel must be exactly 0 (see the test below), so the
// box covers the sprite and nothing else.
Box painted_box(const IconPicture& p) {
    Box b;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            if (at(p, x, y) != 0) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

TEST(SheetIcon, TheSmallestShowsThePlayerInTheColoursOfPlayOnTransparency) {
    IconPicture icon;
    std::string error;
    ASSERT_TRUE(draw_icon(committed_sheet(), 16, icon, error)) << error;
    ASSERT_EQ(icon.w, 16);
    ASSERT_EQ(icon.h, 16);
    std::set<uint32_t> colours;
    int clear = 0;
    for (const uint32_t p : icon.argb) {
        // Alpha sits in the top byte, so p >> 24 == 0 means fully clear, and then the whole word
        // must be zero.
        if (p >> 24 == 0) {
            EXPECT_EQ(p, 0u) << "a clear pixel carries a colour";
            ++clear;
        } else {
            EXPECT_EQ(p >> 24, 0xFFu) << std::hex << p << " is half transparent";
            colours.insert(p & 0xFFFFFF);
        }
    }
    // The corners are clear: no square behind the player. Attribute 0 is
    // not painted: no floor green, and no black square either.
    for (const int corner : {0, 15, 16 * 15, 16 * 16 - 1}) EXPECT_EQ(icon.argb[corner], 0u) << "corner " << corner;
    // More than a fifth of the 256 pixels (over 51) must be clear.
    EXPECT_GT(clear, 16 * 16 / 5) << "the sprite's surround is clear";
    // The body yellow, the leaf light green, the feet red, the outline black.
    for (const unsigned c : {14u, 10u, 4u, 0u}) EXPECT_TRUE(colours.count(RGBI_COLOURS[c])) << "colour " << c;
    // The colour set holds RGB with alpha masked off, so it compares directly with the palette
    // entries; attribute 2 is the floor green.
    EXPECT_FALSE(colours.count(RGBI_COLOURS[2])) << "the floor shows through";
    for (const uint32_t c : colours)
        EXPECT_TRUE(std::find(std::begin(RGBI_COLOURS), std::end(RGBI_COLOURS), c) != std::end(RGBI_COLOURS))
            << std::hex << c << " is none of the 16 colours";
}

TEST(SheetIcon, EveryHicolorSizeIsTheSmallestEnlargedSharplyAndCentred) {
    const std::vector<unsigned char> sheet = committed_sheet();
    IconPicture small;
    std::string error;
    ASSERT_TRUE(draw_icon(sheet, 16, small, error)) << error;
    const Box s = painted_box(small);
    for (const int size : {24, 32, 48, 64, 128, 256, 1024}) {
        SCOPED_TRACE(size);
        IconPicture icon;
        ASSERT_TRUE(draw_icon(sheet, size, icon, error)) << error;
        ASSERT_EQ(icon.w, size);
        ASSERT_EQ(icon.h, size);
        const Box b = painted_box(icon);
        // The scale is taken from the widths: a 10-wide small box and a 30-wide large one give k =
        // 3; the next two asserts reject any box that is not an exact multiple.
        const int k = b.w() / s.w();
        // For example, at 256 the factor must be at least 14 (256 / 18).
        EXPECT_GE(k, size / 18) << "the player fills the square";
        ASSERT_EQ(b.w(), k * s.w());
        ASSERT_EQ(b.h(), k * s.h());
        // Each enlarged pixel maps back by integer division, so every k x k block must repeat one
        // small pixel, with no blending.
        for (int y = 0; y < b.h(); ++y)
            for (int x = 0; x < b.w(); ++x)
                ASSERT_EQ(at(icon, b.left + x, b.top + y), at(small, s.left + x / k, s.top + y / k))
                    << "pixel " << x << ", " << y << " of the painted part";
        // Centred: as much clear room on either side, but for an odd leftover pixel.
        EXPECT_LE(std::abs(b.left - (size - 1 - b.right)), 1);
        EXPECT_LE(std::abs(b.top - (size - 1 - b.bottom)), 1);
    }
}

TEST(SheetIcon, TheMaskableOneIsOpaqueFloorWithThePlayerInsideTheCircleAPhoneKeeps) {
    const std::vector<unsigned char> sheet = committed_sheet();
    for (const int size : {192, 512}) {
        SCOPED_TRACE(size);
        IconPicture icon;
        std::string error;
        ASSERT_TRUE(draw_icon(sheet, size, icon, error, IconStyle::maskable)) << error;
        ASSERT_EQ(icon.w, size);
        // The floor as an opaque pixel: attribute 2 with alpha 0xFF.
        const uint32_t floor = 0xFF000000u | RGBI_COLOURS[2];
        int players = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const uint32_t p = at(icon, x, y);
                ASSERT_EQ(p >> 24, 0xFFu) << "pixel " << x << ", " << y << " is not opaque";
                // Any opaque pixel that is not floor counts as part of the player.
                if (p == floor) continue;
                ++players;
                // Inside the circle of 40 % of the side around the middle.
                const double dx = x + 0.5 - size / 2.0, dy = y + 0.5 - size / 2.0;
                // Distances are measured from pixel centres; 0.16 is the square of 0.4, so at 192
                // the radius is 76.8 pixels.
                ASSERT_LE(dx * dx + dy * dy, 0.16 * size * size) << "pixel " << x << ", " << y;
            }
        // At 192, more than 3686 pixels must belong to the player.
        EXPECT_GT(players, size * size / 10) << "the player is too small to see";
        for (const int corner : {0, size - 1, size * (size - 1), size * size - 1})
            EXPECT_EQ(icon.argb[static_cast<std::size_t>(corner)], floor);
    }
}

TEST(SheetIcon, ABlankPlayerIsRefused) {
    IconPicture icon;
    std::string error;
    // An all-zero page leaves the player sprite empty, so draw_icon must fail and name that
    // sprite.
    EXPECT_FALSE(draw_icon(encode_pcx(PagePixels{}), 32, icon, error));
    EXPECT_EQ(error, "the player sprite 6 is blank");
}

}  // namespace
}  // namespace vorpel::sheet
