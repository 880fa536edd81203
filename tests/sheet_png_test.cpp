// Export and import: the painted picture goes back to the same sheet, and a
// colour the sheet cannot hold names its pixel.

#include <gtest/gtest.h>

#include "tools/sheet/sheet_png.h"
#include "tools/sheet/sheet_slots.h"

namespace vorpel::sheet {
namespace {

TEST(SheetPng, ExportThenImportGivesTheSamePage) {
    // Every attribute inside a sprite rectangle (the first font glyph, 8 x 8 at (2, 124)).
    PagePixels page{};
    for (int i = 0; i < 16; ++i)
        page[static_cast<std::size_t>((124 + i / 8) * SCREEN_W + 2 + i % 8)] = static_cast<uint8_t>(i);
    const std::vector<uint32_t> rgb = export_rgb(page);
    EXPECT_EQ(rgb[static_cast<std::size_t>(124 * SCREEN_W + 2 + 3)],
              0x00AAAAu);  // attribute 3 in its own colour, not black
    PagePixels back{};
    std::vector<std::string> errors;
    EXPECT_TRUE(import_rgb(SCREEN_W, SCREEN_H, rgb, back, errors));
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(back == page);
}

TEST(SheetPng, ImportFaultsNameThePixelAndColour) {
    struct Case {
        const char* what;
        int x, y;
        uint32_t colour;
        const char* message;
    };
    const Case cases[] = {
        {"a colour off the palette", 5, 126, 0x123456,
         "pixel (5, 126) is #123456, which is none of the 16 sheet colours"},
        {"paint outside every sprite", 319, 199, 0xFF5555,
         "pixel (319, 199) is #FF5555 but lies outside every sprite, where the sheet is black"},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> rgb(static_cast<std::size_t>(SCREEN_W * SCREEN_H), 0);
        rgb[static_cast<std::size_t>(c.y * SCREEN_W + c.x)] = c.colour;
        PagePixels page{};
        std::vector<std::string> errors;
        EXPECT_FALSE(import_rgb(SCREEN_W, SCREEN_H, rgb, page, errors)) << c.what;
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_EQ(errors[0], c.message);
    }
    std::vector<std::string> errors;
    PagePixels page{};
    EXPECT_FALSE(import_rgb(640, 400, std::vector<uint32_t>(640 * 400, 0), page, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "the picture is 640 x 400, a sheet is 320 x 200");
}

}  // namespace
}  // namespace vorpel::sheet
