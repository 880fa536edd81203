/*
 * Writes and reads PNG files through libpng's simplified in-memory API. write_png packs 0xAARRGGBB
 * pixels into RGB or RGBA bytes, encodes them in memory and replaces the file atomically. read_png
 * reads the whole file and checks with chunks_fit that no chunk claims more bytes than follow. It
 * then reads the header to refuse oversized pictures, and finally decodes into 0xRRGGBB pixels.
 */
#include "runner/headless/png_image.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "runtime/file_io.h"

namespace vorpel {

namespace {

// libpng sets aside as much memory as a chunk says it holds before it reads
// it, so a few bytes claiming a 2 GB text chunk would cost 2 GB. Walk the
// chunks first: each must fit in what is left of the file.
bool chunks_fit(const std::string& encoded, std::string& error) {
    constexpr std::size_t SIGNATURE = 8, HEADER = 8, FRAME = 12;  // length and type; then the CRC
    if (encoded.size() < SIGNATURE || png_sig_cmp(reinterpret_cast<png_const_bytep>(encoded.data()), 0, SIGNATURE))
        return true;  // not a PNG at all: libpng says so
    const auto* bytes = reinterpret_cast<const unsigned char*>(encoded.data());
    std::size_t at = SIGNATURE;
    // A chunk's header alone is enough for libpng to reserve its length.
    while (encoded.size() - at >= HEADER) {
        const uint32_t length = (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
                                (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
        // left is what a chunk's data may take after its 12 framing bytes: a 100-byte file with a
        // chunk at 8 allows 80, so a claim of 90 is refused. A header with fewer than 12 bytes
        // after it allows 0.
        const std::size_t left = encoded.size() - at >= FRAME ? encoded.size() - at - FRAME : 0;
        if (length > left) {
            error = "a chunk at byte " + std::to_string(at) + " claims " + std::to_string(length) +
                    " bytes, but only " + std::to_string(left) + " follow";
            return false;
        }
        // A chunk cut short in its CRC is libpng's to refuse.
        const bool end = encoded.size() - at < FRAME || std::memcmp(bytes + at + 4, "IEND", 4) == 0;
        if (end) break;
        // Since length never exceeds left, at stays at most the file size, so the subtraction in
        // the loop test cannot wrap.
        at += FRAME + length;
    }
    return true;
}

}  // namespace

bool write_png(const std::string& path, int w, int h, const std::vector<uint32_t>& pixels, std::string& error,
               PngChannels channels) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    const bool alpha = channels == PngChannels::rgba;
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<unsigned char> bytes;
    bytes.reserve(pixels.size() * (alpha ? 4 : 3));
    for (const uint32_t p : pixels) {
        // Red, green and blue come from bits 16, 8 and 0, then alpha from bits 24 when kept; the 0
        // strides passed to libpng below mean rows packed this way.
        for (const int shift : {16, 8, 0}) bytes.push_back(static_cast<unsigned char>(p >> shift));
        if (alpha) bytes.push_back(static_cast<unsigned char>(p >> 24));
    }
    png_alloc_size_t size = 0;
    // Sizes the encoded PNG first so the buffer below is large enough; it is then cut to what was
    // written.
    if (!png_image_write_get_memory_size(image, size, 0, bytes.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        return false;
    }
    std::string encoded(size, '\0');
    if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, bytes.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        return false;
    }
    encoded.resize(size);
    FileFailure failure;
    if (!replace_file_atomically(path, encoded, failure)) {
        error = failure.message();
        return false;
    }
    return true;
}

bool read_png(const std::string& path, int& w, int& h, std::vector<uint32_t>& rgb, std::string& error, int max_w,
              int max_h) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    std::string encoded;
    FileFailure failure;
    if (!read_whole_file(path, encoded, failure)) {
        error = failure.message();
        return false;
    }
    if (!chunks_fit(encoded, error)) {
        error = path + ": " + error;
        return false;
    }
    if (!png_image_begin_read_from_memory(&image, encoded.data(), encoded.size())) {
        error = path + ": " + image.message;
        return false;
    }
    // The header has been read by now, so the size is known before any pixel is decoded. w and h
    // report it, capped at INT32_MAX, and the image is freed because begin_read succeeded.
    if (image.width > static_cast<png_uint_32>(max_w) || image.height > static_cast<png_uint_32>(max_h)) {
        w = static_cast<int>(std::min<png_uint_32>(image.width, INT32_MAX));
        h = static_cast<int>(std::min<png_uint_32>(image.height, INT32_MAX));
        error = path + ": the picture is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                ", more than the " + std::to_string(max_w) + " x " + std::to_string(max_h) + " read here";
        png_image_free(&image);
        return false;
    }
    // Asking for RGB makes libpng convert any other format and drop alpha; the buffer is then 3
    // bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    rgb.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = (uint32_t{bytes[3 * i]} << 16) | (uint32_t{bytes[3 * i + 1]} << 8) | bytes[3 * i + 2];
    return true;
}

}  // namespace vorpel
