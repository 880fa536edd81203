/*
 * Deflates a replay at zlib's best level, and inflates one into a buffer whose size is known
 * beforehand.
 */
#include "replay/replay_zlib.h"

#include <zlib.h>

#include "replay/replay_bytes.h"

namespace vorpel {

std::string zlib_deflate(std::string_view bytes) {
    // compressBound gives the worst-case size, so the buffer is large enough; it is then cut to
    // the size compress2 reports.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw ReplayError("the replay could not be compressed");
    out.resize(size);
    return out;
}

bool zlib_inflate(std::string_view packed, std::size_t size, std::string& out) {
    out.assign(size, '\0');
    // got must come back equal to size; without that check, a stream holding fewer bytes would
    // pass.
    uLongf got = static_cast<uLongf>(size);
    // A stream that holds more than `size` bytes fails with Z_BUF_ERROR.
    return uncompress(reinterpret_cast<Bytef*>(out.data()), &got, reinterpret_cast<const Bytef*>(packed.data()),
                      static_cast<uLong>(packed.size())) == Z_OK &&
           got == size;
}

}  // namespace vorpel
