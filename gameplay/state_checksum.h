#pragma once
// A checksum of a whole state (PlayState, or the game state around it):
// 32-bit FNV-1a over every field in the order for_each_field names them.
// Each value goes in as fixed little-endian bytes, so that a checksum is the
// same on every platform: a replay records the checksum of its game now and
// then, and a replay played back compares its own with it.

#include <cstdint>
#include <string>
#include <type_traits>

#include "runtime/float_bits.h"
#include "runtime/int16.h"
#include "runtime/random.h"
#include "runtime/table.h"

namespace vorpel {

class StateChecksum {
public:
    uint32_t value() const { return hash_; }

    void add(Int16 v) { bytes(static_cast<uint16_t>(v.value()), 2); }
    void add(float v) { bytes(float_bits(v), 4); }
    void add(bool v) { bytes(v ? 1u : 0u, 1); }
    // The length first, so that a character moved from one text to the next
    // counts as a change.
    void add(const std::string& text) {
        bytes(static_cast<uint32_t>(text.size()), 4);
        for (unsigned char c : text) bytes(c, 1);
    }
    void add(const RandomState& r) {
        bytes(r.state, 8);
        bytes(r.inc, 8);
    }
    template <class E>
    requires std::is_enum_v<E>
    void add(E v) { bytes(static_cast<uint32_t>(static_cast<int32_t>(v)), 4); }
    template <class T, std::size_t N>
    void add(const Table<T, N>& table) {
        for (const T& v : table) add(v);
    }

private:
    void bytes(uint64_t v, int count) {
        for (int i = 0; i < count; ++i, v >>= 8u) hash_ = (hash_ ^ static_cast<uint32_t>(v & 0xFFu)) * 16777619u;
    }

    uint32_t hash_ = 2166136261u;
};

template <class State>
uint32_t state_checksum(const State& s) {
    StateChecksum sum;
    for_each_field(s, [&sum](const char*, const auto& field) { sum.add(field); });
    return sum.value();
}

}  // namespace vorpel
