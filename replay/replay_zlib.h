#pragma once
// The replay's compression: a zlib stream (RFC 1950), which every front
// door reads and writes. Natively it is zlib itself; in the browser it is
// the browser's own CompressionStream, which speaks the same format, so
// that the page carries no compression library of its own.

#include <cstddef>
#include <string>
#include <string_view>

namespace vorpel {

// The bytes deflated; throws ReplayError when that cannot be done.
std::string zlib_deflate(std::string_view bytes);

// The stream inflated into exactly `size` bytes; false when it is no zlib
// stream, is cut short, or holds more or fewer bytes.
bool zlib_inflate(std::string_view packed, std::size_t size, std::string& out);

}  // namespace vorpel
