#pragma once
// Eight pixels at a time: a page row or a sprite row read and written as one
// 64-bit word, pixel i of the word in byte i (the byte order of the machines
// the game runs on), so that a scan or a blit handles a whole run of pixels
// with one comparison or one operation.

#include <bit>
#include <cstdint>
#include <cstring>

namespace vorpel {

static_assert(std::endian::native == std::endian::little, "the pixel words put the leftmost pixel in the low byte");

constexpr uint64_t EVERY_BYTE = 0x0101010101010101u;
constexpr uint64_t HIGH_BITS = 0x8080808080808080u;

inline uint64_t load_pixels(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void store_pixels(uint8_t* p, uint64_t v) { std::memcpy(p, &v, sizeof v); }

// The high bit of every byte of v that is not zero, and nothing else. Exact
// for every byte (no borrow runs from one byte into the next).
inline uint64_t nonzero_bytes(uint64_t v) {
    constexpr uint64_t LOW_BITS = ~HIGH_BITS;
    return (((v & LOW_BITS) + LOW_BITS) | v) & HIGH_BITS;
}

}  // namespace vorpel
