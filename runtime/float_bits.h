#pragma once
// A float's bits as a number and back, for writing floats as fixed bytes
// (checksums, replays). Through memcpy rather than std::bit_cast, which the
// web build's standard library lacks.

#include <cstdint>
#include <cstring>

namespace vorpel {

inline uint32_t float_bits(float v) {
    static_assert(sizeof(float) == sizeof(uint32_t));
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

inline float float_of_bits(uint32_t bits) {
    float v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

}  // namespace vorpel
