#include "desktop/sdl/screenshot_file.h"

#include <filesystem>
#include <system_error>

#include "desktop/sdl/png_writer.h"
#include "runtime/file_io.h"

namespace vorpel {

namespace fs = std::filesystem;

std::string save_screenshot(const std::string& folder, std::time_t when, int w, int h, const uint32_t* pixels,
                            std::string& error) {
    if (folder.empty()) {
        error = "there is no pictures folder (HOME is unset)";
        return "";
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot make the folder " + folder + ": " + ec.message();
        return "";
    }
    struct tm local {};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    fs::path path;
    for (int n = 1;; ++n) {
        path = fs::path(folder) / ("vorpel-" + std::string(stamp) + (n > 1 ? "-" + std::to_string(n) : "") + ".png");
        if (!fs::exists(fs::symlink_status(path, ec)) || n >= 1000) break;
    }
    FileFailure failure;
    if (!replace_file_atomically(path.string(), encode_png(w, h, pixels), failure)) {
        error = failure.message();
        return "";
    }
    return path.string();
}

}  // namespace vorpel
