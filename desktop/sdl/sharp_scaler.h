#pragma once
// Enlarging the 320 x 200 picture for the window, sharp and at the 4:3 shape
// of the monitors of its day: conceptually, every pixel is first repeated k
// times each way (k the largest whole number that fits), then the result is
// stretched to the 4:3 rectangle with linear filtering. Each output pixel
// blends at most two neighbours per axis, so every pixel row keeps the same
// height as its neighbours and only the seams between rows are softened.
// Plain C++ on 0xAARRGGBB pixels: no graphics library involved.

#include <cstdint>
#include <vector>

namespace vorpel {

// Where the picture goes in an output of out_w x out_h pixels: the largest
// 4:3 rectangle, centred; the rest is black.
struct PictureRect {
    int x = 0, y = 0, w = 0, h = 0;
    int scale = 1;  // the whole-number enlargement before the stretch
};
PictureRect fit_picture(int out_w, int out_h);

class SharpScaler {
public:
    // Prepares the column and row weights for an output of this size.
    void configure(int out_w, int out_h);
    // The same for an output that is the picture alone, w x h, whatever its
    // shape: the pixels of the picture that configure() fits into a larger
    // output as rect() w x h, without the bars around it.
    void configure_picture(int w, int h);
    const PictureRect& rect() const { return rect_; }
    int out_w() const { return out_w_; }
    int out_h() const { return out_h_; }

    // Fills the whole output (pitch in pixels) from a 320 x 200 picture.
    void scale(const uint32_t* picture, uint32_t* out, int pitch);

private:
    struct Tap {
        int a = 0, b = 0;     // the two source pixels (or rows)
        uint32_t weight = 0;  // of b, 0..256; 0 means a alone
        // Whether two taps give the same value from any picture.
        bool same(const Tap& o) const { return a == o.a && weight == o.weight && (weight == 0 || b == o.b); }
    };
    static std::vector<Tap> taps(int source, int scale, int out);
    void set_up(int out_w, int out_h, const PictureRect& rect);

    // Neighbouring output columns with the same tap hold the same value: the
    // columns come as runs, and each source row is stretched to one value
    // per run; a line is then blended run by run and only widened at the end.
    struct ColumnRun {
        Tap tap;
        int count = 0;
    };
    void widen(const uint32_t* values, uint32_t* line) const;

    PictureRect rect_;
    int out_w_ = 0, out_h_ = 0;
    std::vector<ColumnRun> column_runs_;
    int uniform_count_ = 0;            // the count of every column run when they are all alike, else 0
    bool columns_are_pixels_ = false;  // run k is source pixel k, unblended
    std::vector<Tap> rows_;
    std::vector<uint32_t> stretched_;  // the 200 source rows, a value per column run
    std::vector<uint32_t> blended_;    // one line's values, a value per column run
};

}  // namespace vorpel
