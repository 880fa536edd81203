// The art sources: blocks land in their rectangles, and every fault of a
// source is an error naming its file and line.

#include <gtest/gtest.h>

#include "tools/sheet/art_source.h"
#include "tools/sheet/sheet_slots.h"

namespace vorpel::sheet {
namespace {

// Returns h lines of w copies of c, each ending in a newline, which is the shape of one block's
// pixel rows.
std::string rows(int w, int h, char c) {
    std::string text;
    for (int y = 0; y < h; ++y) text += std::string(static_cast<std::size_t>(w), c) + "\n";
    return text;
}

// Puts the errors one per line, for substring searches and readable failure messages.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

TEST(SheetArt, BlocksLandInTheirRectanglesAndTheRestIsZero) {
    // Panel tile 4 is 8 x 8 at (232, 133). Comments, blank lines and trailing
    // white space inside a block are skipped.
    const std::string text = "# a test\n\nsprite panel_tiles 4\n1.3a5f7e \r\n# half way\n\n" + rows(8, 7, 'c');
    // The header names bank and slot; each row character is one hex colour index, and '.' stands
    // for 0.
    ArtSet art;
    std::vector<std::string> errors;
    parse_art(text, "t.txt", art, errors);
    ASSERT_TRUE(errors.empty()) << joined(errors);

    PagePixels page;
    // Passing true allows pictures to be missing, so only this one block is painted and nothing is
    // reported for the rest of the sheet.
    paint_sheet(art, true, page, errors);
    EXPECT_TRUE(errors.empty()) << joined(errors);
    // The row "1.3a5f7e" read as hex indices, with '.' as 0.
    const int first_row[8] = {1, 0, 3, 10, 5, 15, 7, 14};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(page[static_cast<std::size_t>(133 * SCREEN_W + 232 + x)], first_row[x]);
    // The bottom-right pixel of the tile, at (232 + 7, 133 + 7), comes from the last of the seven
    // 'c' rows, and c is 12.
    EXPECT_EQ(page[static_cast<std::size_t>(140 * SCREEN_W + 239)], 12);
    int painted = 0;
    for (uint8_t a : page) painted += a != 0;
    EXPECT_EQ(painted, 63);  // 64 pixels, one of them '.'; nothing else on the sheet
}

TEST(SheetArt, FaultsNameFileAndLine) {
    const std::string tile4 = "sprite tile_sprites 4\n";  // 10 x 14
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"unknown bank", "sprite wall_sprites 3\n", "f.txt:1: unknown bank 'wall_sprites'"},
        {"unknown slot", "sprite tile_sprites 2\n", "f.txt:1: tile_sprites has no slot '2' (its slots are 3..64)"},
        {"slot not a number", "sprite font_glyphs x1\n", "f.txt:1: font_glyphs has no slot 'x1'"},
        {"a player frame written as a death frame", "sprite death_sprites 1\n" + rows(18, 18, '1'),
         "f.txt:1: death_sprites 1 is never written: it is cut from the picture of player_sprites 8"},
        {"a crop written on its own", "sprite death_sprites 17\n" + rows(15, 15, '1'),
         "f.txt:1: death_sprites 17 is never written: it is cut from the picture of death_sprites 14"},
        {"row too short", tile4 + rows(10, 3, '1') + rows(9, 1, '1') + rows(10, 10, '1'),
         "f.txt:5: row 4 of tile_sprites 4 has 9 characters, the sprite is 10 wide"},
        {"too few rows", tile4 + rows(10, 13, '1') + "sprite tile_sprites 3\n" + rows(16, 16, '1'),
         "f.txt:1: tile_sprites 4 has 13 rows, it needs 14 (the sprite is 10 x 14)"},
        {"too many rows", tile4 + rows(10, 15, '1'), "f.txt:16: a pixel row outside any block"},
        {"bad character", tile4 + rows(10, 2, '1') + "1111g11111\n" + rows(10, 11, '1'),
         "f.txt:4: row 3 of tile_sprites 4: 'g' at column 5 is not a pixel"},
        {"a second block", tile4 + rows(10, 14, '1') + "\n" + tile4 + rows(10, 14, '2'),
         "f.txt:17: a second block for tile_sprites 4 (the first is at f.txt:1)"},
        {"stray text", "hello\n", "f.txt:1: expected a block header 'sprite <bank> <slot>', found 'hello'"},
    };
    for (const Case& c : cases) {
        ArtSet art;
        std::vector<std::string> errors;
        parse_art(c.text, "f.txt", art, errors);
        EXPECT_NE(joined(errors).find(c.message), std::string::npos) << c.what << ":\n" << joined(errors);
    }
}

TEST(SheetArt, MissingPicturesAreNamedUnlessAllowed) {
    ArtSet art;
    std::vector<std::string> errors;
    parse_art("sprite tile_sprites 4\n" + rows(10, 14, '1'), "f.txt", art, errors);
    ASSERT_TRUE(errors.empty()) << joined(errors);
    PagePixels page;
    // Passing false makes every slot without a picture an error, with consecutive slots gathered
    // into ranges.
    paint_sheet(art, false, page, errors);
    const std::string all = joined(errors);
    EXPECT_NE(all.find("no picture for tile_sprites 3, 5..64"), std::string::npos) << all;
    EXPECT_NE(all.find("no picture for death_sprites 4..14"), std::string::npos)
        << all;  // 0..3 and 15..20 are cut from others
    // The same art painted with missing pictures allowed gives no error at all.
    errors.clear();
    paint_sheet(art, true, page, errors);
    EXPECT_TRUE(errors.empty()) << joined(errors);
}

}  // namespace
}  // namespace vorpel::sheet
