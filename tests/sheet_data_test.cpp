// The committed sheet: built from the art sources as they are now, a good
// sheet by the game's rules, and text that sits seamlessly on panels.

#include <gtest/gtest.h>

#include "assets/sheet_layout.h"
#include "runtime/file_io.h"
#include "tools/sheet/art_source.h"
#include "tools/sheet/sheet_pcx.h"
#include "tools/sheet/sheet_slots.h"

namespace vorpel::sheet {
namespace {

const std::string SHEET = std::string(VORPEL_SOURCE_DIR) + "/data/default.pcx";

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

TEST(SheetData, CommittedSheetIsBuiltFromTheArtSources) {
    ArtSet art;
    std::vector<std::string> errors;
    read_art_dir(std::string(VORPEL_SOURCE_DIR) + "/art", art, errors);
    PagePixels page;
    paint_sheet(art, false, page, errors);
    ASSERT_TRUE(errors.empty()) << joined(errors);

    std::vector<unsigned char> committed;
    FileFailure failure;
    ASSERT_TRUE(read_whole_file(SHEET, committed, failure)) << failure.message();
    EXPECT_TRUE(committed == encode_pcx(page))
        << "data/default.pcx is out of date with art/: rebuild it with\n"
           "  vorpel-sheet build art data/default.pcx\n"
           "(the tool is build/tools/sheet/vorpel-sheet) and commit it with the art";
}

TEST(SheetData, CommittedSheetIsAGoodSheet) {
    std::vector<unsigned char> bytes;
    FileFailure failure;
    ASSERT_TRUE(read_whole_file(SHEET, bytes, failure)) << failure.message();
    std::string error;
    std::vector<std::string> problems = pcx_problems(bytes);
    PagePixels page;
    ASSERT_TRUE(decode_sheet(bytes, page, error)) << error;
    for (const std::string& p : content_problems(page)) problems.push_back(p);
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(SheetData, TextSitsSeamlesslyOnPanels) {
    // Glyphs are drawn side by side by copy: their last column and row are
    // background (attribute 11), which is also the whole panel interior.
    PagePixels page;
    std::string error;
    ASSERT_TRUE(load_sheet(SHEET, page, error)) << error;
    auto at = [&](int x, int y) { return page[static_cast<std::size_t>(y * SCREEN_W + x)]; };
    for (const SheetRect& r : sheet_layout()) {
        if (r.bank == Bank::font) {
            for (int i = 0; i < 8; ++i) {
                EXPECT_EQ(at(r.x2, r.y1 + i), 11) << "font_glyphs " << r.slot << " right column";
                EXPECT_EQ(at(r.x1 + i, r.y2), 11) << "font_glyphs " << r.slot << " bottom row";
            }
        }
        if (r.bank == Bank::panel && r.slot == 8) {
            for (int y = r.y1; y <= r.y2; ++y)
                for (int x = r.x1; x <= r.x2; ++x) EXPECT_EQ(at(x, y), 11) << "panel interior at " << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace vorpel::sheet
