// The PNG writer of the window's screenshots, read back by libpng: every
// pixel as written, and the game's pictures small.

#include "desktop/sdl/png_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runner/headless/png_image.h"
#include "scratch_folder.h"

namespace vorpel {
namespace {

// The pixels libpng reads from these PNG bytes, alpha left out; checks the size.
std::vector<uint32_t> read_back(const std::vector<unsigned char>& png, int w, int h) {
    const testing::ScratchFolder dir("png_writer");
    const std::string file = dir.path("picture.png").string();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    int rw = 0, rh = 0;
    std::vector<uint32_t> rgb;
    std::string error;
    EXPECT_TRUE(read_png(file, rw, rh, rgb, error, 1 << 15, 1 << 15)) << error;
    EXPECT_EQ(rw, w);
    EXPECT_EQ(rh, h);
    return rgb;
}

std::vector<uint32_t> without_alpha(std::vector<uint32_t> pixels) {
    for (uint32_t& p : pixels) p &= 0xFFFFFF;
    return pixels;
}

TEST(PngWriter, PicturesReadBackPixelForPixel) {
    // One pixel; one row longer than the writer's 64 KB of output at a
    // time; noise that does not deflate, many times that.
    for (auto [w, h] : {std::pair{1, 1}, std::pair{21845, 1}, std::pair{640, 480}}) {
        std::vector<uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = 0xFF000000u | static_cast<uint32_t>((i * 2654435761u) & 0xFFFFFF);
        EXPECT_EQ(read_back(encode_png(w, h, pixels.data()), w, h), without_alpha(pixels)) << w << " x " << h;
    }
}

// A 960 x 720 shot of the game's kind, bands of a few colours three pixels
// high, as the window enlarges them: deflated, it takes a few kilobytes
// rather than the 2 MB of its raw pixels.
TEST(PngWriter, TheGamesPicturesDeflate) {
    const int w = 960, h = 720;
    std::vector<uint32_t> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<std::size_t>(y * w + x)] =
                0xFF000000u | 0x550000u * static_cast<uint32_t>((x / 21 + y / 3) % 4);
    const std::vector<unsigned char> png = encode_png(w, h, pixels.data());
    EXPECT_LT(png.size(), 64u * 1024);
    EXPECT_EQ(read_back(png, w, h), without_alpha(pixels));
}

}  // namespace
}  // namespace vorpel
