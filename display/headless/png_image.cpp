/*
 * Converts between vectors of 0xRRGGBB pixels and PNG files through libpng's simplified in-memory
 * calls, and reads or replaces the file whole with the runtime's file helpers. Writing encodes
 * into a buffer before the file is touched. Reading checks the picture's size against the caller's
 * limits after the header and before any pixels are decoded.
 */
#include "display/headless/png_image.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "runtime/file_io.h"

namespace vorpel {

bool write_png(const std::string& path, int w, int h, const std::vector<uint32_t>& rgb, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(w * h * 3));
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        // Each pixel splits into red, green and blue bytes: 0x12AB34 gives 0x12, 0xAB and 0x34,
        // and any top byte is dropped.
        bytes[3 * i] = static_cast<unsigned char>(rgb[i] >> 16);
        bytes[3 * i + 1] = static_cast<unsigned char>(rgb[i] >> 8);
        bytes[3 * i + 2] = static_cast<unsigned char>(rgb[i]);
    }
    png_alloc_size_t size = 0;
    // The first call only measures the encoded size, so the buffer below is allocated once.
    if (!png_image_write_get_memory_size(image, size, 0, bytes.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        return false;
    }
    std::string encoded(size, '\0');
    if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, bytes.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        return false;
    }
    // The buffer is cut to the size the write reports it used.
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
    if (!png_image_begin_read_from_memory(&image, encoded.data(), encoded.size())) {
        error = path + ": " + image.message;
        return false;
    }
    // The limit is checked when only the header has been read, before the pixel buffer is
    // allocated. w and h still report the size, capped at INT32_MAX, so the caller can name it.
    if (image.width > static_cast<png_uint_32>(max_w) || image.height > static_cast<png_uint_32>(max_h)) {
        w = static_cast<int>(std::min<png_uint_32>(image.width, INT32_MAX));
        h = static_cast<int>(std::min<png_uint_32>(image.height, INT32_MAX));
        error = path + ": the picture is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                ", more than the " + std::to_string(max_w) + " x " + std::to_string(max_h) + " read here";
        // The read state that begin_read set up is released on this early return.
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    // For this RGB format the size is three bytes per pixel, times width and height.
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
