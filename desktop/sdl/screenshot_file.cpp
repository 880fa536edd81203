#include "desktop/sdl/screenshot_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "desktop/sdl/png_writer.h"
#include "runtime/file_io.h"
#include "runtime/tool_output.h"

namespace vorpel {

namespace fs = std::filesystem;

namespace {
// The longest name a message shows whole; of a longer one, its end, where
// the file's own name is.
constexpr std::size_t SHOWN_NAME_BYTES = 160;

std::string shown(std::string_view name) {
    if (name.size() <= SHOWN_NAME_BYTES) return printable(name);
    std::string cut = "...";
    cut += printable(name.substr(name.size() - SHOWN_NAME_BYTES));
    return cut;
}

// "vorpel-<stamp>.png", and "vorpel-<stamp>-<n>.png" from the second on.
std::string shot_name(const char* stamp, int n) {
    std::string name = "vorpel-";
    name += stamp;
    if (n > 1) {
        name += '-';
        name += std::to_string(n);
    }
    name += ".png";
    return name;
}

}  // namespace

ShotSize shot_size(int shown_w, int shown_h) {
    if (shown_w > MAX_SHOT_W || shown_h > MAX_SHOT_H) return {MAX_SHOT_W, MAX_SHOT_H};
    return {shown_w, shown_h};
}

std::string save_screenshot(const std::string& folder, std::time_t when, int w, int h, const uint32_t* pixels,
                            std::string& message) {
    const std::string cannot = "cannot save the screenshot: ";
    if (folder.empty()) {
        message = cannot + "there is no pictures folder (HOME is unset)";
        return "";
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        message = cannot + "cannot make the folder " + shown(folder) + ": " + ec.message();
        return "";
    }
    const std::vector<unsigned char> png = encode_png(w, h, pixels);
    if (png.empty()) {
        message = cannot + "there is not enough memory to compress it";
        return "";
    }
    struct tm local {};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);

    // The first name that no file, folder or link holds, taken in the same
    // step as it is found: another program cannot slip a file or a link in
    // between.
    for (int n = 1; n <= MAX_SHOTS_PER_SECOND; ++n) {
        const std::string path = (fs::path(folder) / shot_name(stamp, n)).string();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && (errno == EEXIST || errno == ELOOP)) continue;
        if (fd < 0) {
            message = cannot + "cannot create " + shown(path) + ": " + std::strerror(errno);
            return "";
        }
        int err = write_all(fd, {reinterpret_cast<const char*>(png.data()), png.size()}) ? 0 : errno;
        if (::close(fd) != 0 && err == 0) err = errno;
        if (err != 0) {
            ::unlink(path.c_str());  // no half picture left behind
            message = cannot + "cannot write " + shown(path) + ": " + std::strerror(err);
            return "";
        }
        message = "screenshot saved as " + shown(path);
        return path;
    }
    message = cannot + "the folder " + shown(folder) + " already holds " + shot_name(stamp, 1) + " to " +
              shot_name(stamp, MAX_SHOTS_PER_SECOND);
    return "";
}

}  // namespace vorpel
