#pragma once
// The bytes of a replay: whole numbers as LEB128 varints (small numbers,
// which most are, take one byte), signed ones zigzagged first, fixed-width
// values little-endian, texts as their length and their bytes. A reader
// never reads past its end: it throws ReplayError, whose text says what was
// cut short.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vorpel {

// A replay the game cannot take; what() is one line for the player.
struct ReplayError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ByteWriter {
public:
    void varint(uint64_t v);
    void signed_varint(int64_t v);
    void u8(uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
    void fixed(uint64_t v, int count);
    void text(std::string_view t);
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
    // `limit` bounds the value: a larger one is refused as damage, naming `what`.
    uint64_t varint(const char* what, uint64_t limit);
    int64_t signed_varint(const char* what, int64_t limit);
    uint8_t u8(const char* what);
    uint64_t fixed(const char* what, int count);
    std::string text(const char* what, std::size_t limit);
    bool at_end() const { return pos_ == bytes_.size(); }

private:
    [[noreturn]] void cut_short(const char* what) const;
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

}  // namespace vorpel
