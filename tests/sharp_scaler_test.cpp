// The window's enlargement: the 4:3 rectangle, and rows and columns that all
// keep the same weight after the stretch.

#include <gtest/gtest.h>

#include "desktop/sdl/sharp_scaler.h"

namespace vorpel {
namespace {

TEST(SharpScaler, FitsTheLargest43RectangleCentred) {
    struct Case {
        int out_w, out_h;
        PictureRect expected;
    };
    const Case cases[] = {
        {960, 720, {0, 0, 960, 720, 3}},    {1920, 1080, {240, 0, 1440, 1080, 4}},  // letterboxed left and right
        {800, 1000, {0, 200, 800, 600, 2}},                                         // and above and below
        {320, 240, {0, 0, 320, 240, 1}},    {100, 50, {17, 0, 66, 50, 1}},  // smaller than the picture still works
    };
    for (const Case& c : cases) {
        const PictureRect r = fit_picture(c.out_w, c.out_h);
        EXPECT_EQ(r.x, c.expected.x) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(r.y, c.expected.y) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(r.w, c.expected.w) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(r.h, c.expected.h) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(r.scale, c.expected.scale) << c.out_w << "x" << c.out_h;
    }
}

// The blue channel summed down one output column, for a picture whose only
// white row is `row`: the weight that row gets on the screen.
double row_weight(SharpScaler& s, int row, int column) {
    std::vector<uint32_t> picture(320 * 200, 0xFF000000u);
    for (int x = 0; x < 320; ++x) picture[static_cast<std::size_t>(row * 320 + x)] = 0xFFFFFFFFu;
    std::vector<uint32_t> out(static_cast<std::size_t>(s.out_w() * s.out_h()));
    s.scale(picture.data(), out.data(), s.out_w());
    double sum = 0;
    for (int y = 0; y < s.out_h(); ++y) sum += (out[static_cast<std::size_t>(y * s.out_w() + column)] & 0xFF) / 255.0;
    return sum;
}

// Stretching by nearest neighbour alone would give some rows 3 and others 4
// screen rows (a third more); here every row's weight stays within 5%.
TEST(SharpScaler, EveryRowKeepsTheSameHeight) {
    for (auto [w, h] : {std::pair{960, 720}, std::pair{1440, 1080}, std::pair{1280, 960}}) {
        SharpScaler s;
        s.configure(w, h);
        const double expected = static_cast<double>(s.rect().h) / 200.0;
        for (int row : {0, 1, 2, 57, 100, 101, 198, 199}) {
            const double got = row_weight(s, row, s.rect().x + s.rect().w / 2);
            EXPECT_NEAR(got, expected, 0.05 * expected) << w << "x" << h << " row " << row;
        }
    }
}

TEST(SharpScaler, WholeMultiplesAreExactAndBarsAreBlack) {
    SharpScaler s;
    s.configure(1280, 800);  // 4:3 inside: 1066 x 800, scale 4 vertically exact
    std::vector<uint32_t> picture(320 * 200);
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u & 0xFFFFFFu);
    std::vector<uint32_t> out(1280u * 800u, 0x12345678u);
    s.scale(picture.data(), out.data(), 1280);
    EXPECT_EQ(out[0], 0xFF000000u) << "the bar left of the picture";
    EXPECT_EQ(out[1279], 0xFF000000u) << "the bar right of it";
    EXPECT_EQ(out[static_cast<std::size_t>(s.rect().x)], picture[0]) << "the first pixel is the picture's own";
    EXPECT_EQ(out[799u * 1280u + static_cast<std::size_t>(s.rect().x + s.rect().w - 1)], picture[199 * 320 + 319]);
}

}  // namespace
}  // namespace vorpel
