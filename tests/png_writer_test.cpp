// The library-free PNG writer of the window's screenshots, read back by
// libpng.

#include "desktop/sdl/png_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "runner/headless/png_image.h"
#include "scratch_folder.h"

namespace vorpel {
namespace {

TEST(PngWriter, ChecksumsMatchTheirStandardCheckValues) {
    const char* digits = "123456789";
    const auto* d = reinterpret_cast<const unsigned char*>(digits);
    EXPECT_EQ(crc32_of(d, 9), 0xCBF43926u);
    EXPECT_EQ(adler32_of(d, 9), 0x091E01DEu);
    // Split in two, the sums run on.
    EXPECT_EQ(crc32_of(d + 4, 5, crc32_of(d, 4)), 0xCBF43926u);
    EXPECT_EQ(adler32_of(d + 4, 5, adler32_of(d, 4)), 0x091E01DEu);
}

TEST(PngWriter, PicturesReadBackPixelForPixel) {
    // One pixel; one row past a stored block (65535 bytes); many blocks.
    for (auto [w, h] : {std::pair{1, 1}, std::pair{21845, 1}, std::pair{640, 480}}) {
        std::vector<uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = 0xFF000000u | static_cast<uint32_t>((i * 2654435761u) & 0xFFFFFF);
        const std::vector<unsigned char> png = encode_png(w, h, pixels.data());
        const testing::ScratchFolder dir("png_writer");
        const std::string file = dir.path("picture.png").string();
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        int rw = 0, rh = 0;
        std::vector<uint32_t> rgb;
        std::string error;
        ASSERT_TRUE(read_png(file, rw, rh, rgb, error, 1 << 15, 1 << 15)) << error;
        EXPECT_EQ(rw, w);
        EXPECT_EQ(rh, h);
        for (uint32_t& p : pixels) p &= 0xFFFFFF;
        EXPECT_EQ(rgb, pixels) << w << " x " << h;
    }
}

}  // namespace
}  // namespace vorpel
