// The window's enlargement against the straightforward way of computing it,
// every output pixel on its own from its column's and its row's weights: the
// fast one must give the same pixels to the bit, bars and the untouched rest
// of the pitch included.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "desktop/sdl/sharp_scaler.h"

namespace vorpel {
namespace {

constexpr int PICTURE_W = 320, PICTURE_H = 200;

// a * (256 - w) + b * w, channel by channel; the result is opaque.
uint32_t reference_blend(uint32_t a, uint32_t b, uint32_t w) {
    uint32_t mixed = 0xFF000000u;
    for (int shift : {0, 8, 16})
        mixed |= ((((a >> shift) & 0xFFu) * (256 - w) + ((b >> shift) & 0xFFu) * w) >> 8) << shift;
    return mixed;
}

// Where output pixel i of a line of `out` samples the line of `source` pixels
// enlarged `scale` times: between enlarged pixels u0 and u0 + 1, which come
// from source pixels a and b, with this weight of b (0..256).
struct Sample {
    int a = 0, b = 0;
    uint32_t weight = 0;
};
Sample sample(int i, int source, int scale, int out) {
    const int big = source * scale;
    const double u = (i + 0.5) * big / out - 0.5;
    const int u0 = std::clamp(static_cast<int>(std::floor(u)), 0, big - 1);
    Sample s{u0 / scale, std::min(u0 + 1, big - 1) / scale, 0};
    if (s.a != s.b) s.weight = static_cast<uint32_t>(std::lround(std::clamp(u - u0, 0.0, 1.0) * 256.0));
    return s;
}

// Every output pixel on its own: black outside the picture's rectangle;
// inside, each of the two source rows it samples is first sampled across,
// then the two are blended down. A weight of 0 copies a pixel as it is.
void reference_scale(const uint32_t* picture, uint32_t* out, int out_w, int out_h, int pitch) {
    const PictureRect rect = fit_picture(out_w, out_h);
    for (int y = 0; y < out_h; ++y) {
        const int py = y - rect.y;
        const Sample down = sample(py, PICTURE_H, rect.scale, rect.h);
        for (int x = 0; x < out_w; ++x) {
            uint32_t& pixel = out[static_cast<std::ptrdiff_t>(y) * pitch + x];
            const int px = x - rect.x;
            if (py < 0 || py >= rect.h || px < 0 || px >= rect.w) {
                pixel = 0xFF000000u;
                continue;
            }
            const Sample across = sample(px, PICTURE_W, rect.scale, rect.w);
            auto stretched = [&](int row) {
                const uint32_t* src = picture + row * PICTURE_W;
                return across.weight == 0 ? src[across.a]
                                          : reference_blend(src[across.a], src[across.b], across.weight);
            };
            pixel = down.weight == 0 ? stretched(down.a)
                                     : reference_blend(stretched(down.a), stretched(down.b), down.weight);
        }
    }
}

TEST(SharpScalerReference, SamePixelsAsTheStraightforwardScale) {
    std::mt19937 random(4242);
    struct Case {
        int w, h, pitch_extra;
    };
    const Case cases[] = {
        {1280, 960, 0},   // the window
        {1920, 1080, 0},  // a full-HD full screen: bars left and right, both axes blended
        {960, 720, 3},   {1280, 800, 0}, {1024, 768, 16}, {800, 1000, 0},  // bars above and below
        {1366, 768, 0},  {641, 401, 5},  {320, 240, 0},   {100, 50, 0},   {1, 1, 2},
    };
    for (const Case& c : cases) {
        // Random colours, alpha included: copied pixels keep theirs, blended
        // ones are opaque.
        std::vector<uint32_t> picture(PICTURE_W * PICTURE_H);
        for (uint32_t& p : picture) p = static_cast<uint32_t>(random());
        // Runs of equal rows and columns, as real pictures have, in the lower half.
        for (int y = 100; y < PICTURE_H; ++y)
            for (int x = 0; x < PICTURE_W; ++x)
                picture[static_cast<std::size_t>(y * PICTURE_W + x)] =
                    picture[static_cast<std::size_t>((y / 3 * 3) * PICTURE_W + x / 5 * 5)];
        const int pitch = c.w + c.pitch_extra;
        std::vector<uint32_t> expected(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(c.h), 0x12345678u);
        std::vector<uint32_t> got = expected;
        reference_scale(picture.data(), expected.data(), c.w, c.h, pitch);
        SharpScaler scaler;
        scaler.configure(c.w, c.h);
        // Twice, as every frame does: nothing may depend on the output's
        // former contents.
        scaler.scale(picture.data(), got.data(), pitch);
        scaler.scale(picture.data(), got.data(), pitch);
        const auto diff = std::mismatch(got.begin(), got.end(), expected.begin());
        EXPECT_TRUE(diff.first == got.end())
            << c.w << "x" << c.h << ": first difference at line " << (diff.first - got.begin()) / pitch << ", column "
            << (diff.first - got.begin()) % pitch;
    }
}

}  // namespace
}  // namespace vorpel
