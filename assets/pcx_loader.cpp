#include "assets/pcx_loader.h"

#include <algorithm>

#include "runtime/files.h"
#include "runtime/game_error.h"

namespace vorpel {

namespace {
// A byte reader over the whole file; reading past the end gives 0, as the
// raw file reads of the game's day did.
class ByteReader {
public:
    explicit ByteReader(const std::vector<unsigned char>& bytes) : bytes_(bytes) {}
    unsigned char next() { return pos_ < bytes_.size() ? bytes_[pos_++] : 0; }
    void skip(std::size_t n) { pos_ += n; }
    std::size_t position() const { return pos_; }

private:
    const std::vector<unsigned char>& bytes_;
    std::size_t pos_ = 0;
};
}  // namespace

constexpr int PIXELS = SCREEN_W * SCREEN_H;

int pcx_pixels_held(const std::vector<unsigned char>& bytes) {
    std::size_t pos = 128;  // past the header
    int k = 0;
    while (k < PIXELS && pos < bytes.size()) {
        if (bytes[pos] >= 193) {
            if (pos + 1 >= bytes.size()) break;  // the run's value is missing
            k += bytes[pos] - 192;
            pos += 2;
        } else {
            ++k;
            ++pos;
        }
    }
    return std::min(k, PIXELS);
}

void decode_pcx(Display& display, const std::vector<unsigned char>& bytes, const ColourMap& pcx_colour_map) {
    ByteReader in(bytes);
    in.skip(128);  // the header is never looked at
    int k = 0;
    while (k < PIXELS) {
        const unsigned char c = in.next();
        if (c >= 193) {
            const int n = c - 192;
            const std::size_t at = in.position();
            const unsigned char v = in.next();
            if (v < 241)
                raise_error(9,
                            "run value " + std::to_string(v) + " at byte " + std::to_string(at) + " is not 241..255");
            const int attribute = pcx_colour_map[v - 241];
            // A run is always finished; pixels below the last line are skipped by plot.
            for (int i = 0; i < n; ++i, ++k) display.plot(k % SCREEN_W, k / SCREEN_W, attribute);
        } else {
            display.plot(k % SCREEN_W, k / SCREEN_W, c);
            ++k;
        }
    }
}

void load_pcx(Display& display, const std::string& file_name, const ColourMap& pcx_colour_map) {
    const std::vector<unsigned char> bytes = read_game_file(file_name);
    // Refused like a missing sheet: see docs/choices.md.
    const int held = pcx_pixels_held(bytes);
    if (held < PIXELS)
        raise_error(62, "\"" + file_name + "\" ends after " + std::to_string(held) + " of the sheet's " +
                            std::to_string(PIXELS) + " pixels");
    decode_pcx(display, bytes, pcx_colour_map);
}

}  // namespace vorpel
