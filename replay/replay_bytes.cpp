/*
 * Writes and reads the replay's byte encodings. A ByteReader walks a string_view it does not own
 * by pos_, checks the bytes left before each read, and throws ReplayError naming `what` when the
 * bytes run out or a value passes its limit.
 */
#include "replay/replay_bytes.h"

namespace vorpel {

void ByteWriter::varint(uint64_t v) {
    // Seven bits a byte, lowest first, the top bit set on every byte but the last: 300 becomes
    // 0xAC 0x02.
    while (v >= 0x80u) {
        u8(static_cast<uint8_t>((v & 0x7Fu) | 0x80u));
        v >>= 7u;
    }
    u8(static_cast<uint8_t>(v));
}

void ByteWriter::signed_varint(int64_t v) {
    // Zigzag: 0, -1, 1, -2, ... become 0, 1, 2, 3, ...
    varint((static_cast<uint64_t>(v) << 1u) ^ static_cast<uint64_t>(v >> 63));
}

void ByteWriter::fixed(uint64_t v, int count) {
    // Little-endian: the lowest byte first, `count` bytes, whatever v holds above them dropped.
    for (int i = 0; i < count; ++i, v >>= 8u) u8(static_cast<uint8_t>(v & 0xFFu));
}

void ByteWriter::text(std::string_view t) {
    varint(t.size());
    bytes_.append(t);
}

void ByteReader::cut_short(const char* what) const {
    throw ReplayError(std::string("it is damaged: it ends inside ") + what);
}

uint64_t ByteReader::varint(const char* what, uint64_t limit) {
    uint64_t v = 0;
    for (unsigned shift = 0;; shift += 7) {
        if (pos_ >= bytes_.size()) cut_short(what);
        const auto b = static_cast<uint8_t>(bytes_[pos_++]);
        // The tenth byte carries bit 63 alone, so any larger byte, a continuation included, would
        // not fit 64 bits.
        if (shift == 63 && b > 1) throw ReplayError(std::string("it is damaged: ") + what + " is too large");
        v |= static_cast<uint64_t>(b & 0x7Fu) << shift;
        if ((b & 0x80u) == 0) break;
    }
    if (v > limit) throw ReplayError(std::string("it is damaged: ") + what + " is too large");
    return v;
}

int64_t ByteReader::signed_varint(const char* what, int64_t limit) {
    const uint64_t z = varint(what, UINT64_MAX);
    // Undoes the zigzag: z = 3 gives 1 ^ -1 = -2.
    const int64_t v = static_cast<int64_t>(z >> 1u) ^ -static_cast<int64_t>(z & 1u);
    if (v > limit || v < -limit - 1) throw ReplayError(std::string("it is damaged: ") + what + " is out of range");
    return v;
}

uint8_t ByteReader::u8(const char* what) {
    if (pos_ >= bytes_.size()) cut_short(what);
    return static_cast<uint8_t>(bytes_[pos_++]);
}

uint64_t ByteReader::fixed(const char* what, int count) {
    // Comparing the bytes left with `count`, rather than adding to pos_, cannot overflow.
    if (bytes_.size() - pos_ < static_cast<std::size_t>(count)) cut_short(what);
    uint64_t v = 0;
    for (int i = 0; i < count; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(bytes_[pos_++])) << (8 * i);
    return v;
}

std::string ByteReader::text(const char* what, std::size_t limit) {
    const uint64_t n = varint(what, limit);
    if (bytes_.size() - pos_ < n) cut_short(what);
    std::string t(bytes_.substr(pos_, static_cast<std::size_t>(n)));
    pos_ += static_cast<std::size_t>(n);
    return t;
}

}  // namespace vorpel
