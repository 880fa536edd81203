/*
 * Enlarges the 320 x 200 picture into a caller's buffer in two passes. configure fits the largest
 * centred 4:3 rectangle, precomputes one Tap per output column and per output row, and sizes the
 * scratch rows. scale then stretches each source row across into stretched_, and blends pairs of
 * those rows down into the output, painting the bars around them black. configure must run before
 * scale, and again whenever the output size changes.
 */
#include "display/sharp_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vorpel {

namespace {
constexpr int PICTURE_W = 320, PICTURE_H = 200;

// a * (256 - w) + b * w, per channel, two channels at a time.
inline uint32_t blend(uint32_t a, uint32_t b, uint32_t w) {
    // Red and blue share one multiply because each has eight free bits above it, and since the two
    // weights sum to 256 no product spills into its neighbour; alpha is forced opaque.
    const uint32_t iw = 256 - w;
    const uint32_t rb = (((a & 0xFF00FFu) * iw + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    const uint32_t g = (((a & 0x00FF00u) * iw + (b & 0x00FF00u) * w) >> 8) & 0x00FF00u;
    return 0xFF000000u | rb | g;
}
}  // namespace

PictureRect fit_picture(int out_w, int out_h) {
    PictureRect r;
    // Compared in 64 bits so huge sizes cannot overflow. For 1920 x 1080, 5760 > 4320 gives h
    // 1080, w 1440, x 240, scale min(4, 5) = 4.
    if (static_cast<int64_t>(out_w) * 3 > static_cast<int64_t>(out_h) * 4) {
        r.h = out_h;
        r.w = out_h * 4 / 3;
    } else {
        r.w = out_w;
        r.h = out_w * 3 / 4;
    }
    r.w = std::max(r.w, 1);
    r.h = std::max(r.h, 1);
    r.x = (out_w - r.w) / 2;
    r.y = (out_h - r.h) / 2;
    r.scale = std::max(1, std::min(r.w / PICTURE_W, r.h / PICTURE_H));
    return r;
}

std::vector<SharpScaler::Tap> SharpScaler::taps(int source, int scale, int out) {
    // Sample the k-times enlarged line (source * scale pixels) at the centres
    // of the output pixels, linearly between its two nearest pixels.
    const int big = source * scale;
    std::vector<Tap> t(static_cast<std::size_t>(out));
    for (int i = 0; i < out; ++i) {
        // Maps the output pixel's centre onto the enlarged line, so the output pixel's centre
        // lands between two enlarged pixels.
        const double u = (i + 0.5) * big / out - 0.5;
        const int u0 = std::clamp(static_cast<int>(std::floor(u)), 0, big - 1);
        const int u1 = std::min(u0 + 1, big - 1);
        const double f = std::clamp(u - u0, 0.0, 1.0);
        Tap& tap = t[static_cast<std::size_t>(i)];
        tap.a = u0 / scale;
        tap.b = u1 / scale;
        // Both enlarged pixels inside one block of k copies give weight 0, so only seams between
        // source pixels blend.
        tap.weight = tap.a == tap.b ? 0 : static_cast<uint32_t>(std::lround(f * 256.0));
    }
    return t;
}

void SharpScaler::configure(int out_w, int out_h) {
    out_w_ = std::max(out_w, 1);
    out_h_ = std::max(out_h, 1);
    rect_ = fit_picture(out_w_, out_h_);
    columns_ = taps(PICTURE_W, rect_.scale, rect_.w);
    rows_ = taps(PICTURE_H, rect_.scale, rect_.h);
    // One row per source row, each as wide as the picture rectangle.
    stretched_.assign(static_cast<std::size_t>(PICTURE_H) * static_cast<std::size_t>(rect_.w), 0);
}

void SharpScaler::scale(const uint32_t* picture, uint32_t* out, int pitch) {
    const auto w = static_cast<std::size_t>(rect_.w);
    // Across first: each source row once.
    for (int r = 0; r < PICTURE_H; ++r) {
        const uint32_t* src = picture + r * PICTURE_W;
        uint32_t* dst = &stretched_[static_cast<std::size_t>(r) * w];
        for (std::size_t x = 0; x < w; ++x) {
            const Tap& t = columns_[x];
            dst[x] = t.weight == 0 ? src[t.a] : blend(src[t.a], src[t.b], t.weight);
        }
    }
    // Then down, with the black bars around.
    for (int y = 0; y < out_h_; ++y) {
        uint32_t* line = out + static_cast<std::ptrdiff_t>(y) * pitch;
        const int py = y - rect_.y;
        // Rows above or below the rectangle are wholly bar.
        if (py < 0 || py >= rect_.h) {
            std::fill(line, line + out_w_, 0xFF000000u);
            continue;
        }
        std::fill(line, line + rect_.x, 0xFF000000u);
        std::fill(line + rect_.x + rect_.w, line + out_w_, 0xFF000000u);
        const Tap& t = rows_[static_cast<std::size_t>(py)];
        const uint32_t* a = &stretched_[static_cast<std::size_t>(t.a) * w];
        uint32_t* dst = line + rect_.x;
        if (t.weight == 0) {
            std::memcpy(dst, a, w * sizeof(uint32_t));
        } else {
            const uint32_t* b = &stretched_[static_cast<std::size_t>(t.b) * w];
            for (std::size_t x = 0; x < w; ++x) dst[x] = blend(a[x], b[x], t.weight);
        }
    }
}

}  // namespace vorpel
