#include "desktop/sdl/sharp_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vorpel {

namespace {
constexpr int PICTURE_W = 320, PICTURE_H = 200;

// a * (256 - w) + b * w, per channel, two channels at a time: each sits in
// 16 bits of its own, where no product (at most 255 * 256) overflows.
inline uint32_t blend(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t iw = 256 - w;
    const uint32_t rb = (((a & 0xFF00FFu) * iw + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    const uint32_t g = (((a & 0x00FF00u) * iw + (b & 0x00FF00u) * w) >> 8) & 0x00FF00u;
    return 0xFF000000u | rb | g;
}

// The same for two pixels side by side in 64 bits: four channels at a time,
// then the other two.
inline uint64_t blend_pair(uint64_t a, uint64_t b, uint64_t w) {
    constexpr uint64_t RB = 0x00FF00FF00FF00FFu, G = 0x0000FF000000FF00u, ALPHA = 0xFF000000FF000000u;
    const uint64_t iw = 256 - w;
    const uint64_t rb = (((a & RB) * iw + (b & RB) * w) >> 8) & RB;
    const uint64_t g = (((a & G) * iw + (b & G) * w) >> 8) & G;
    return ALPHA | rb | g;
}

// n pixels of a blended with those of b into out.
void blend_line(const uint32_t* a, const uint32_t* b, std::size_t n, uint32_t w, uint32_t* out) {
    std::size_t k = 0;
    for (; k + 2 <= n; k += 2) {
        uint64_t pa, pb;
        std::memcpy(&pa, a + k, sizeof pa);
        std::memcpy(&pb, b + k, sizeof pb);
        const uint64_t mixed = blend_pair(pa, pb, w);
        std::memcpy(out + k, &mixed, sizeof mixed);
    }
    if (k < n) out[k] = blend(a[k], b[k], w);
}

// Each value COUNT times, for a count known when compiling: two pixels to a
// store.
template <int COUNT>
void repeat_each(const uint32_t* values, std::size_t n, uint32_t* line) {
    for (std::size_t k = 0; k < n; ++k, line += COUNT) {
        const uint32_t v = values[k];
        const uint64_t pair = v * uint64_t{0x100000001u};
        for (int i = 0; i + 2 <= COUNT; i += 2) std::memcpy(line + i, &pair, sizeof pair);
        if constexpr (COUNT % 2 != 0) line[COUNT - 1] = v;
    }
}

// The whole-number enlargement of a picture shown at w x h.
int whole_scale(int w, int h) { return std::max(1, std::min(w / PICTURE_W, h / PICTURE_H)); }
}  // namespace

PictureRect fit_picture(int out_w, int out_h) {
    PictureRect r;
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
    r.scale = whole_scale(r.w, r.h);
    return r;
}

std::vector<SharpScaler::Tap> SharpScaler::taps(int source, int scale, int out) {
    // Sample the k-times enlarged line (source * scale pixels) at the centres
    // of the output pixels, linearly between its two nearest pixels.
    const int big = source * scale;
    std::vector<Tap> t(static_cast<std::size_t>(out));
    for (int i = 0; i < out; ++i) {
        const double u = (i + 0.5) * big / out - 0.5;
        const int u0 = std::clamp(static_cast<int>(std::floor(u)), 0, big - 1);
        const int u1 = std::min(u0 + 1, big - 1);
        const double f = std::clamp(u - u0, 0.0, 1.0);
        Tap& tap = t[static_cast<std::size_t>(i)];
        tap.a = u0 / scale;
        tap.b = u1 / scale;
        tap.weight = tap.a == tap.b ? 0 : static_cast<uint32_t>(std::lround(f * 256.0));
    }
    return t;
}

void SharpScaler::configure(int out_w, int out_h) {
    out_w = std::max(out_w, 1);
    out_h = std::max(out_h, 1);
    set_up(out_w, out_h, fit_picture(out_w, out_h));
}

void SharpScaler::configure_picture(int w, int h) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    set_up(w, h, PictureRect{0, 0, w, h, whole_scale(w, h)});
}

void SharpScaler::set_up(int out_w, int out_h, const PictureRect& rect) {
    out_w_ = out_w;
    out_h_ = out_h;
    rect_ = rect;
    column_runs_.clear();
    for (const Tap& t : taps(PICTURE_W, rect_.scale, rect_.w)) {
        if (column_runs_.empty() || !column_runs_.back().tap.same(t)) column_runs_.push_back(ColumnRun{t, 0});
        ++column_runs_.back().count;
    }
    uniform_count_ = column_runs_.front().count;
    columns_are_pixels_ = column_runs_.size() == PICTURE_W;
    for (std::size_t k = 0; k < column_runs_.size(); ++k) {
        const ColumnRun& run = column_runs_[k];
        if (run.count != uniform_count_) uniform_count_ = 0;
        if (run.tap.a != static_cast<int>(k) || run.tap.weight != 0) columns_are_pixels_ = false;
    }
    rows_ = taps(PICTURE_H, rect_.scale, rect_.h);
    stretched_.assign(columns_are_pixels_ ? 0 : static_cast<std::size_t>(PICTURE_H) * column_runs_.size(), 0);
    blended_.assign(column_runs_.size(), 0);
}

void SharpScaler::widen(const uint32_t* values, uint32_t* line) const {
    // The enlargements that are whole multiples across (the usual window
    // sizes) repeat every value the same number of times.
    switch (uniform_count_) {
        case 1: std::memcpy(line, values, column_runs_.size() * sizeof(uint32_t)); return;
        case 2: repeat_each<2>(values, column_runs_.size(), line); return;
        case 3: repeat_each<3>(values, column_runs_.size(), line); return;
        case 4: repeat_each<4>(values, column_runs_.size(), line); return;
        case 5: repeat_each<5>(values, column_runs_.size(), line); return;
        case 6: repeat_each<6>(values, column_runs_.size(), line); return;
        default: break;
    }
    for (const ColumnRun& run : column_runs_) {
        const uint32_t v = *values++;
        const int n = run.count;
        for (int i = 0; i < n; ++i) line[i] = v;
        line += n;
    }
}

void SharpScaler::scale(const uint32_t* picture, uint32_t* out, int pitch) {
    const std::size_t runs = column_runs_.size();
    // Across first: each source row once, a value per column run; when the
    // runs are the picture's own pixels, the picture is its own stretch.
    const uint32_t* stretched = columns_are_pixels_ ? picture : stretched_.data();
    for (int r = 0; r < PICTURE_H && !columns_are_pixels_; ++r) {
        const uint32_t* src = picture + r * PICTURE_W;
        uint32_t* dst = &stretched_[static_cast<std::size_t>(r) * runs];
        for (std::size_t k = 0; k < runs; ++k) {
            const Tap& t = column_runs_[k].tap;
            dst[k] = t.weight == 0 ? src[t.a] : blend(src[t.a], src[t.b], t.weight);
        }
    }
    // Then down, with the black bars around. A line with the same row tap as
    // the one above it is a copy of that line.
    const auto line_bytes = static_cast<std::size_t>(out_w_) * sizeof(uint32_t);
    for (int y = 0; y < out_h_; ++y) {
        uint32_t* line = out + static_cast<std::ptrdiff_t>(y) * pitch;
        const int py = y - rect_.y;
        if (py < 0 || py >= rect_.h) {
            std::fill(line, line + out_w_, 0xFF000000u);
            continue;
        }
        const Tap& t = rows_[static_cast<std::size_t>(py)];
        if (py > 0 && t.same(rows_[static_cast<std::size_t>(py - 1)])) {
            std::memcpy(line, line - pitch, line_bytes);
            continue;
        }
        std::fill(line, line + rect_.x, 0xFF000000u);
        std::fill(line + rect_.x + rect_.w, line + out_w_, 0xFF000000u);
        const uint32_t* a = stretched + static_cast<std::size_t>(t.a) * runs;
        if (t.weight != 0) {
            const uint32_t* b = stretched + static_cast<std::size_t>(t.b) * runs;
            blend_line(a, b, runs, t.weight, blended_.data());
            a = blended_.data();
        }
        widen(a, line + rect_.x);
    }
}

}  // namespace vorpel
