// vorpel-sheet: builds, checks, previews and converts the sprite sheet.

#include <cstdio>
#include <string>
#include <vector>

#include "display/headless/png_image.h"
#include "runtime/file_io.h"
#include "tools/sheet/art_source.h"
#include "tools/sheet/mock_scene.h"
#include "tools/sheet/preview.h"
#include "tools/sheet/sheet_pcx.h"
#include "tools/sheet/sheet_png.h"
#include "tools/sheet/sheet_slots.h"

namespace {

using namespace vorpel;
using namespace vorpel::sheet;

constexpr const char* USAGE =
    "usage: vorpel-sheet build ART_DIR OUT.pcx [--allow-missing]\n"
    "       vorpel-sheet preview SHEET.pcx OUT.png [--scale N]\n"
    "       vorpel-sheet scene SHEET.pcx OUT.png [--scale N]\n"
    "       vorpel-sheet export SHEET.pcx OUT.png\n"
    "       vorpel-sheet import SHEET.png OUT.pcx\n"
    "       vorpel-sheet check SHEET.pcx\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "vorpel-sheet: %s\n", message.c_str());
    return 1;
}

int fail_all(const std::vector<std::string>& messages) {
    for (const std::string& m : messages) std::fprintf(stderr, "%s\n", m.c_str());
    return 1;
}

// Enlarges a picture n times.
RgbPicture scaled(const RgbPicture& p, int n) {
    if (n == 1) return p;
    RgbPicture out;
    out.w = p.w * n;
    out.h = p.h * n;
    out.rgb.resize(static_cast<std::size_t>(out.w * out.h));
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x)
            out.rgb[static_cast<std::size_t>(y * out.w + x)] = p.rgb[static_cast<std::size_t>((y / n) * p.w + x / n)];
    return out;
}

int save_png(const std::string& path, const RgbPicture& p) {
    std::string error;
    if (!write_png(path, p.w, p.h, p.rgb, error)) return fail(error);
    return 0;
}

int save_pcx(const std::string& path, const PagePixels& page) {
    FileFailure failure;
    if (!replace_file_atomically(path, encode_pcx(page), failure)) return fail(failure.message());
    return 0;
}

int build(const std::string& art_dir, const std::string& out, bool allow_missing) {
    ArtSet art;
    std::vector<std::string> errors;
    read_art_dir(art_dir, art, errors);
    // Blocks that failed to read are missing too: name them once, as faults.
    PagePixels page;
    paint_sheet(art, allow_missing || !errors.empty(), page, errors);
    if (!errors.empty()) {
        errors.push_back("vorpel-sheet: " + out + " not written");
        return fail_all(errors);
    }
    return save_pcx(out, page);
}

int check(const std::string& path) {
    std::vector<unsigned char> bytes;
    FileFailure failure;
    if (!read_whole_file(path, bytes, failure)) return fail(failure.message());
    std::string error;
    std::vector<std::string> problems = pcx_problems(bytes);
    PagePixels page;
    if (decode_sheet(bytes, page, error)) {
        for (const std::string& p : content_problems(page)) problems.push_back(p);
    } else {
        problems.push_back(error);
    }
    for (const std::string& p : problems) std::printf("%s: %s\n", path.c_str(), p.c_str());
    if (problems.empty()) std::printf("%s: a good sheet\n", path.c_str());
    return problems.empty() ? 0 : 1;
}

int import_png(const std::string& png, const std::string& out) {
    int w = 0, h = 0;
    std::vector<uint32_t> rgb;
    std::string error;
    if (!read_png(png, w, h, rgb, error)) return fail(error);
    PagePixels page{};
    std::vector<std::string> errors;
    if (!import_rgb(w, h, rgb, page, errors)) {
        for (std::string& e : errors) e = png + ": " + e;
        errors.push_back("vorpel-sheet: " + out + " not written");
        return fail_all(errors);
    }
    return save_pcx(out, page);
}

bool parse_scale(const std::vector<std::string>& args, std::size_t from, int& scale, std::string& error) {
    for (std::size_t i = from; i < args.size(); ++i) {
        if (args[i] != "--scale" || i + 1 >= args.size()) {
            error = "unexpected argument '" + args[i] + "'";
            return false;
        }
        const std::string& v = args[++i];
        if (v.empty() || v.size() > 2 || v.find_first_not_of("0123456789") != std::string::npos || std::stoi(v) < 1 ||
            std::stoi(v) > 16) {
            error = "--scale takes a whole number 1..16, not '" + v + "'";
            return false;
        }
        scale = std::stoi(v);
    }
    return true;
}

int run(const std::vector<std::string>& args) {
    if (args.empty()) return fail(std::string("no command\n") + USAGE);
    const std::string& command = args[0];
    std::string error;
    if (command == "build" && (args.size() == 3 || (args.size() == 4 && args[3] == "--allow-missing")))
        return build(args[1], args[2], args.size() == 4);
    if (command == "check" && args.size() == 2) return check(args[1]);
    if (command == "import" && args.size() == 3) return import_png(args[1], args[2]);
    if (command == "export" && args.size() == 3) {
        PagePixels page;
        if (!load_sheet(args[1], page, error)) return fail(error);
        return save_png(args[2], RgbPicture{SCREEN_W, SCREEN_H, export_rgb(page)});
    }
    if ((command == "preview" || command == "scene") && args.size() >= 3) {
        int scale = command == "preview" ? 4 : 3;
        if (!parse_scale(args, 3, scale, error)) return fail(error + "\n" + USAGE);
        if (command == "preview") {
            PagePixels page;
            if (!load_sheet(args[1], page, error)) return fail(error);
            return save_png(args[2], draw_preview(page, scale));
        }
        std::vector<unsigned char> bytes;
        RgbPicture scene;
        FileFailure failure;
        if (!read_whole_file(args[1], bytes, failure)) return fail(failure.message());
        if (!draw_mock_scene(bytes, scene, error)) return fail(args[1] + ": " + error);
        return save_png(args[2], scaled(scene, scale));
    }
    return fail("cannot read the command line\n" + std::string(USAGE));
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}
