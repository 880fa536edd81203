#pragma once
// The game's integers are 16-bit and checked: a result outside -32768..32767
// is the overflow error (6), never a silent wrap. Int16 is the storage type;
// arithmetic between Int16 values and plain ints is done in int and checked
// when the result comes back into an Int16. Reals stored into an integer round
// to the nearest, halves to the even neighbour.

#include <cmath>
#include <cstdint>
#include <string>

#include "runtime/game_error.h"

namespace vorpel {

// Nearest integer, halves to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline double round_half_even(double v) { return std::nearbyint(v); }

class Int16 {
public:
    constexpr Int16() = default;
    constexpr Int16(int v) : v_(check(v)) {}  // NOLINT: implicit on purpose, checked

    // Storing a real: rounded half to even, then range-checked.
    static Int16 from_real(double v) {
        double r = round_half_even(v);
        if (!(r >= -32768.0 && r <= 32767.0))
            raise_error(ErrorNumber::overflow, "value " + std::to_string(v) + " does not fit 16 bits");
        return Int16(static_cast<int>(r));
    }

    constexpr operator int() const { return v_; }  // NOLINT: reads like a plain number
    constexpr int value() const { return v_; }

    Int16& operator+=(int d) { return *this = Int16(v_ + d); }
    Int16& operator-=(int d) { return *this = Int16(v_ - d); }
    Int16& operator*=(int d) { return *this = Int16(v_ * d); }

    friend Int16 operator+(Int16 a, Int16 b) { return Int16(a.v_ + b.v_); }
    friend Int16 operator+(Int16 a, int b) { return Int16(a.v_ + b); }
    friend Int16 operator+(int a, Int16 b) { return Int16(a + b.v_); }
    friend Int16 operator-(Int16 a, Int16 b) { return Int16(a.v_ - b.v_); }
    friend Int16 operator-(Int16 a, int b) { return Int16(a.v_ - b); }
    friend Int16 operator-(int a, Int16 b) { return Int16(a - b.v_); }
    friend Int16 operator*(Int16 a, Int16 b) { return Int16(a.v_ * b.v_); }
    friend Int16 operator*(Int16 a, int b) { return Int16(a.v_ * b); }
    friend Int16 operator*(int a, Int16 b) { return Int16(a * b.v_); }
    Int16 operator-() const { return Int16(-v_); }

private:
    static constexpr int16_t check(int v) {
        if (v < -32768 || v > 32767)
            raise_error(ErrorNumber::overflow, "value " + std::to_string(v) + " does not fit 16 bits");
        return static_cast<int16_t>(v);
    }
    int16_t v_ = 0;
};

// Adds to a counter that stops at the ends of the range instead of
// overflowing: the score and the lives of a very long game (docs/choices.md).
inline void add_capped(Int16& v, int d) {
    const int sum = v.value() + d;
    v = sum > 32767 ? 32767 : sum < -32768 ? -32768 : sum;
}

}  // namespace vorpel
