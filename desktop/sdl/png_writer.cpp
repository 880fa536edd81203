#include "desktop/sdl/png_writer.h"

#include <zlib.h>

#include <cstddef>

namespace vorpel {

namespace {
void put32(std::vector<unsigned char>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

// A chunk: length, type, data, and the CRC-32 of type and data.
void put_chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const auto checked = static_cast<uInt>(out.size() - start);
    put32(out, static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), out.data() + start, checked)));
}

// The zlib stream of the image data: each row a filter byte (0, none) and
// its RGB triples, deflated a row at a time, so that the raw image is never
// held whole. The game's pictures are runs of a few colours, which deflate
// finds without the help of PNG's filters. False when zlib has no memory.
bool deflate_rows(int w, int h, const uint32_t* pixels, std::vector<unsigned char>& z) {
    z_stream stream{};
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK) return false;
    unsigned char out[1 << 16];
    // Hands zlib what next_in holds (nothing when finishing) and keeps what
    // it gives back, until it has taken it all (or, finishing, written all).
    const auto run = [&](int flush) {
        for (;;) {
            stream.next_out = out;
            stream.avail_out = sizeof out;
            const int result = deflate(&stream, flush);
            if (result == Z_STREAM_ERROR) return false;
            z.insert(z.end(), out, out + (sizeof out - stream.avail_out));
            if (flush == Z_FINISH ? result == Z_STREAM_END : stream.avail_out != 0) return true;
        }
    };
    std::vector<unsigned char> row(static_cast<std::size_t>(w) * 3 + 1);
    bool ok = true;
    for (int y = 0; y < h && ok; ++y) {
        unsigned char* r = row.data();
        *r++ = 0;
        const uint32_t* p = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        for (int x = 0; x < w; ++x) {
            *r++ = static_cast<unsigned char>(p[x] >> 16);
            *r++ = static_cast<unsigned char>(p[x] >> 8);
            *r++ = static_cast<unsigned char>(p[x]);
        }
        stream.next_in = row.data();
        stream.avail_in = static_cast<uInt>(row.size());
        ok = run(Z_NO_FLUSH);
    }
    ok = ok && run(Z_FINISH);
    deflateEnd(&stream);
    return ok;
}
}  // namespace

std::vector<unsigned char> encode_png(int w, int h, const uint32_t* pixels) {
    std::vector<unsigned char> z;
    if (!deflate_rows(w, h, pixels, z)) return {};

    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    put32(header, static_cast<uint32_t>(w));
    put32(header, static_cast<uint32_t>(h));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filtering method, no interlace
    put_chunk(png, "IHDR", header);
    put_chunk(png, "IDAT", z);
    put_chunk(png, "IEND", {});
    return png;
}

}  // namespace vorpel
