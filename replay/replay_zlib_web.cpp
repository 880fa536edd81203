// The replay's compression in the browser: CompressionStream and
// DecompressionStream with "deflate", which is the zlib format. They are
// asynchronous; the game waits for them as it waits for the browser's
// timers (Asyncify), the only place it does so outside its waiting points.

#include <emscripten.h>

#include <cstdlib>

#include "replay/replay_bytes.h"
#include "replay/replay_zlib.h"

// Runs the bytes through the stream; returns how many came out (their
// buffer, from malloc, in *result), -1 when the stream refused them, -2 when
// more than `limit` came out.
EM_ASYNC_JS(int, vorpel_web_zlib, (int inflate, const char* source, int source_size, char** result, int limit), {
    try {
        const input = HEAPU8.slice(source, source + source_size);
        const stream = new Blob([input]).stream().pipeThrough(inflate ? new DecompressionStream('deflate')
                                                                      : new CompressionStream('deflate'));
        const reader = stream.getReader();
        const chunks = [];
        let total = 0;
        for (;;) {
            const next = await reader.read();
            if (next.done) break;
            total += next.value.length;
            if (total > limit) {
                reader.cancel();
                return -2;
            }
            chunks.push(next.value);
        }
        const buffer = _malloc(total || 1);
        let at = buffer;
        for (const chunk of chunks) {
            HEAPU8.set(chunk, at);
            at += chunk.length;
        }
        HEAPU32[result >> 2] = buffer;
        return total;
    } catch (e) {
        return -1;
    }
});

namespace vorpel {

namespace {
// The stream's output as a string, or false.
bool run_stream(bool inflate, std::string_view in, std::size_t limit, std::string& out) {
    char* buffer = nullptr;
    const int n =
        vorpel_web_zlib(inflate ? 1 : 0, in.data(), static_cast<int>(in.size()), &buffer, static_cast<int>(limit));
    if (n < 0) return false;
    out.assign(buffer, static_cast<std::size_t>(n));
    std::free(buffer);
    return true;
}
}  // namespace

std::string zlib_deflate(std::string_view bytes) {
    std::string out;
    // Deflate never grows data by more than a few bytes a 16 KB block.
    if (!run_stream(false, bytes, bytes.size() + bytes.size() / 8 + 64, out))
        throw ReplayError("the replay could not be compressed");
    return out;
}

bool zlib_inflate(std::string_view packed, std::size_t size, std::string& out) {
    return run_stream(true, packed, size, out) && out.size() == size;
}

}  // namespace vorpel
