#pragma once
// A PNG writer that needs no library, for the window's screenshots: the
// image data goes into "stored" deflate blocks (no compression), so that all
// it takes is the two checksums the format asks for. A 1280 x 960 shot is
// about 3.7 MB; the game binary stays free of libpng.

#include <cstdint>
#include <string>
#include <vector>

namespace vorpel {

// The CRC-32 of PNG's chunks (and zlib's gzip): polynomial 0xEDB88320.
uint32_t crc32_of(const unsigned char* data, std::size_t size, uint32_t crc = 0);
// zlib's Adler-32 of the uncompressed data.
uint32_t adler32_of(const unsigned char* data, std::size_t size, uint32_t adler = 1);

// The bytes of an 8-bit RGB PNG of w x h pixels from 0xAARRGGBB (or
// 0x00RRGGBB) pixels, row after row; alpha is dropped.
std::vector<unsigned char> encode_png(int w, int h, const uint32_t* pixels);

}  // namespace vorpel
