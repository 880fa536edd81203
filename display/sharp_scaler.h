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
    const PictureRect& rect() const { return rect_; }
    int out_w() const { return out_w_; }
    int out_h() const { return out_h_; }

    // Fills the whole output (pitch in pixels) from a 320 x 200 picture.
    void scale(const uint32_t* picture, uint32_t* out, int pitch);

private:
    struct Tap {
        int a = 0, b = 0;     // the two source pixels (or rows)
        uint32_t weight = 0;  // of b, 0..256; 0 means a alone
    };
    static std::vector<Tap> taps(int source, int scale, int out);

    PictureRect rect_;
    int out_w_ = 0, out_h_ = 0;
    std::vector<Tap> columns_, rows_;
    std::vector<uint32_t> stretched_;  // the 200 source rows, stretched across
};

}  // namespace vorpel
