// vorpel-sheet: builds, checks, previews and converts the sprite sheet.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "runner/headless/png_image.h"
#include "runtime/file_io.h"
#include "runtime/tool_output.h"
#include "runtime/value_reader.h"
#include "tools/sheet/art_source.h"
#include "tools/sheet/icon.h"
#include "tools/sheet/mock_scene.h"
#include "tools/sheet/preview.h"
#include "tools/sheet/sheet_pcx.h"
#include "tools/sheet/sheet_png.h"
#include "tools/sheet/sheet_slots.h"

namespace {

using namespace vorpel;
using namespace vorpel::sheet;

// Printed after the message of every command-line error, and as the start of --help.
constexpr const char* USAGE =
    "usage: vorpel-sheet build ART_DIR OUT.pcx [--allow-missing]\n"
    "       vorpel-sheet preview SHEET.pcx OUT.png [--scale N]\n"
    "       vorpel-sheet scene SHEET.pcx OUT.png [--scale N]\n"
    "       vorpel-sheet export SHEET.pcx OUT.png\n"
    "       vorpel-sheet import SHEET.png OUT.pcx\n"
    "       vorpel-sheet check SHEET.pcx\n"
    "       vorpel-sheet icon SHEET.pcx OUT.png [--size N] [--maskable]\n"
    "       vorpel-sheet --help | --version\n";

// Appended to USAGE for --help. It describes the same defaults and ranges that run and
// parse_number_option apply.
constexpr const char* DETAILS = R"(
Builds the game's sprite sheet, a 320 x 200 PCX picture, from the art sources,
checks it, draws it for a look, and converts it for an image editor.

  build ART_DIR OUT.pcx     paint the sprite blocks of the art sources in
                            ART_DIR (*.txt) into the sheet OUT.pcx; every slot
                            must have a picture, unless --allow-missing leaves
                            missing ones blank; a fault names its file and line
                            and nothing is written
  check SHEET.pcx           check a sheet against the game's rules, the PCX
                            standard and blank sprites
  preview SHEET.pcx OUT.png every sprite of the sheet outlined and labelled
                            with its bank and slot, N times enlarged (4)
  scene SHEET.pcx OUT.png   a mock play scene drawn with the game's own blits
                            in the colours of play, N times enlarged (3)
  export SHEET.pcx OUT.png  the sheet as a picture to paint, attribute n in
                            standard colour n (0 black, 1 blue, ... 15 white)
  import SHEET.png OUT.pcx  a painted picture back into a sheet: only the 16
                            colours, nothing outside the sprite rectangles
  icon SHEET.pcx OUT.png    the desktop icon, the player on transparency, N
                            pixels square (16..1024, 256)
  --allow-missing           build: leave the slots without a picture blank
  --scale N                 preview and scene: the enlargement (1..16)
  --size N                  icon: the side in pixels
  --maskable                icon: the player on the floor, filling the square,
                            within its middle 56 % (for a phone's app icon,
                            which the phone cuts to its own shape)
  --help                    this text
  --version                 the game's version

Exit status: 0 when done; 1 when check finds a problem, or a file cannot be
read or written or has a fault; 2 for a bad command line.
)";

// Prints one message with the tool's prefix, passed through printable. It returns exit status 1,
// so callers can return its result directly.
int fail(const std::string& message) {
    std::fprintf(stderr, "vorpel-sheet: %s\n", printable(message).c_str());
    return 1;
}

// No prefix is added: these messages carry their own "file:line:" or "vorpel-sheet:" start.
int fail_all(const std::vector<std::string>& messages) {
    for (const std::string& m : messages) std::fprintf(stderr, "%s\n", printable(m).c_str());
    return 1;
}

// A command line the tool cannot take: what is wrong with it, then the usage.
int usage_error(const std::string& message) {
    // Exit status 2 marks a bad command line, apart from the 1 of file and content faults.
    std::fprintf(stderr, "vorpel-sheet: %s\n%s", printable(message).c_str(), USAGE);
    return 2;
}

// The last write of a command that worked: its report on the standard output.
int finished() {
    // A command counts as done only if standard output also flushes. A reported flush error turns
    // its 0 into 1.
    std::string error;
    return flush_standard_output(error) ? 0 : fail(error);
}

// Enlarges a picture n times.
RgbPicture scaled(const RgbPicture& p, int n) {
    // Nearest-neighbour: output pixel (x, y) copies source (x / n, y / n). With n = 3, output
    // column 7 reads source column 2.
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

// The exit status is 1 if the PNG cannot be written, otherwise whatever the final flush gives.
int save_png(const std::string& path, const RgbPicture& p) {
    std::string error;
    if (!write_png(path, p.w, p.h, p.rgb, error)) return fail(error);
    return finished();
}

// The page is encoded whole before the target file is touched.
int save_pcx(const std::string& path, const PagePixels& page) {
    FileFailure failure;
    if (!replace_file_atomically(path, encode_pcx(page), failure)) return fail(failure.message());
    return finished();
}

int build(const std::string& art_dir, const std::string& out, bool allow_missing) {
    ArtSet art;
    std::vector<std::string> errors;
    read_art_dir(art_dir, art, errors);
    // Blocks that failed to read are missing too: name them once, as faults.
    PagePixels page;
    paint_sheet(art, allow_missing || !errors.empty(), page, errors);
    // Any fault from reading or painting leaves the output untouched. The last message names the
    // file that was not written.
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
    // Header checks run on the raw bytes even when decoding fails, so both kinds of fault are
    // listed.
    std::vector<std::string> problems = pcx_problems(bytes);
    PagePixels page;
    if (decode_sheet(bytes, page, error)) {
        for (const std::string& p : content_problems(page)) problems.push_back(p);
    } else {
        problems.push_back(error);
    }
    const std::string shown = printable(path);
    for (const std::string& p : problems) std::printf("%s: %s\n", shown.c_str(), printable(p).c_str());
    if (problems.empty()) std::printf("%s: a good sheet\n", shown.c_str());
    const int written = finished();
    // A failed flush takes priority. Otherwise the status is 1 when any problem was printed.
    return written != 0 ? written : problems.empty() ? 0 : 1;
}

int import_png(const std::string& png, const std::string& out) {
    int w = 0, h = 0;
    std::vector<uint32_t> rgb;
    std::string error;
    // A picture of any other size is refused from its header, before a
    // huge one is decoded into memory.
    if (!read_png(png, w, h, rgb, error, SCREEN_W, SCREEN_H)) {
        // Only a picture reported as larger than the sheet gets the size message. Any other
        // failure shows read_png's own error.
        if (w > SCREEN_W || h > SCREEN_H)
            return fail(png + ": the picture is " + std::to_string(w) + " x " + std::to_string(h) + ", a sheet is " +
                        std::to_string(SCREEN_W) + " x " + std::to_string(SCREEN_H) + "; " + out + " not written");
        return fail(error);
    }
    PagePixels page{};
    std::vector<std::string> errors;
    // Each import fault is prefixed with the PNG's path, then the run ends without writing.
    if (!import_rgb(w, h, rgb, page, errors)) {
        for (std::string& e : errors) e = png + ": " + e;
        errors.push_back("vorpel-sheet: " + out + " not written");
        return fail_all(errors);
    }
    return save_pcx(out, page);
}

// The one whole-number option a picture command takes (--scale or --size),
// within lo..hi.
bool parse_number_option(const std::vector<std::string>& args, std::size_t from, const std::string& option, int lo,
                         int hi, int& value, std::string& error) {
    // The same text serves for a missing value and a bad one.
    const std::string range = option + " takes a whole number " + std::to_string(lo) + ".." + std::to_string(hi);
    for (std::size_t i = from; i < args.size(); ++i) {
        // Only the named option is accepted, possibly repeated. The last value given wins.
        if (args[i] != option) {
            error = "unexpected argument '" + args[i] + "'";
            return false;
        }
        if (i + 1 >= args.size()) {
            error = range;
            return false;
        }
        const std::string& v = args[++i];
        long n = 0;
        // The digits-only test rejects signs and spaces before conversion. For --scale, "0" fails
        // the range 1..16 and "+3" fails the digit test.
        if (v.find_first_not_of("0123456789") != std::string::npos || !parse_whole_number(v, n) || n < lo || n > hi) {
            error = range + ", not '" + v + "'";
            return false;
        }
        value = static_cast<int>(n);
    }
    return true;
}

// The operands a command takes, and the options after them.
struct Command {
    // Matched against the first argument.
    const char* name;
    // The count of positional arguments that must follow the command name.
    std::size_t operands;
    // The wording used in usage errors that name what the command takes.
    const char* takes;
};
// Each name appears once, so the lookup in run matches at most one entry.
constexpr Command COMMANDS[] = {
    {"build", 2, "an art folder and the sheet to write"},   {"check", 1, "one sheet"},
    {"import", 2, "a PNG picture and the sheet to write"},  {"export", 2, "a sheet and the PNG picture to write"},
    {"preview", 2, "a sheet and the PNG picture to write"}, {"scene", 2, "a sheet and the PNG picture to write"},
    {"icon", 2, "a sheet and the PNG picture to write"},
};

// Checks the command and its operands, then dispatches. It returns the process exit status: 0, 1
// or 2.
int run(const std::vector<std::string>& args) {
    if (args.empty()) return usage_error("no command");
    const std::string& command = args[0];
    const Command* found = nullptr;
    for (const Command& c : COMMANDS)
        if (command == c.name) found = &c;
    if (found == nullptr) return usage_error("unknown command '" + command + "'");
    // args is known to be non-empty here, so args.size() - 1 cannot wrap.
    if (args.size() - 1 < found->operands) return usage_error(command + " takes " + found->takes);
    // An operand may not be empty or start with "--". For example, "preview a.pcx --scale 4" is
    // refused instead of treating "--scale" as the output file.
    for (std::size_t i = 1; i <= found->operands; ++i)
        if (args[i].empty() || args[i].rfind("--", 0) == 0)
            return usage_error(command + " takes " + found->takes + ", not '" + args[i] + "'");
    // The index of the first argument after the operands.
    const std::size_t options = found->operands + 1;
    std::string error;
    if (command == "build") {
        std::size_t i = options;
        if (i < args.size() && args[i] == "--allow-missing") ++i;
        if (i < args.size()) return usage_error("unexpected argument '" + args[i] + "'");
        // options < args.size() can only be true here when --allow-missing was consumed, since any
        // other extra argument has already returned.
        return build(args[1], args[2], options < args.size());
    }
    // check, import and export accept no options at all.
    if (command != "preview" && command != "scene" && command != "icon" && args.size() > options)
        return usage_error("unexpected argument '" + args[options] + "'");
    if (command == "check") return check(args[1]);
    if (command == "import") return import_png(args[1], args[2]);
    if (command == "export") {
        PagePixels page;
        if (!load_sheet(args[1], page, error)) return fail(error);
        return save_png(args[2], RgbPicture{SCREEN_W, SCREEN_H, export_rgb(page)});
    }
    std::vector<unsigned char> bytes;
    FileFailure failure;
    if (command == "icon") {
        // A copy, so the first --maskable after the operands can be removed and
        // parse_number_option sees only --size. A second --maskable stays in and is refused as
        // unexpected.
        std::vector<std::string> sized = args;
        const auto maskable =
            std::find(sized.begin() + static_cast<std::ptrdiff_t>(options), sized.end(), "--maskable");
        const IconStyle style = maskable == sized.end() ? IconStyle::clear : IconStyle::maskable;
        if (maskable != sized.end()) sized.erase(maskable);
        int size = 256;
        if (!parse_number_option(sized, options, "--size", MIN_ICON_SIZE, MAX_ICON_SIZE, size, error))
            return usage_error(error);
        IconPicture icon;
        if (!read_whole_file(args[1], bytes, failure)) return fail(failure.message());
        if (!draw_icon(bytes, size, icon, error, style)) return fail(args[1] + ": " + error);
        if (!write_icon_png(args[2], icon, error)) return fail(error);
        return finished();
    }
    // Default enlargement: 4 for preview, 3 for scene, as DETAILS states.
    int scale = command == "preview" ? 4 : 3;
    if (!parse_number_option(args, options, "--scale", 1, 16, scale, error)) return usage_error(error);
    if (command == "preview") {
        PagePixels page;
        if (!load_sheet(args[1], page, error)) return fail(error);
        return save_png(args[2], draw_preview(page, scale));
    }
    RgbPicture scene;
    if (!read_whole_file(args[1], bytes, failure)) return fail(failure.message());
    if (!draw_mock_scene(bytes, scene, error)) return fail(args[1] + ": " + error);
    // The scene is drawn at screen size and only enlarged afterwards.
    return save_png(args[2], scaled(scene, scale));
}

}  // namespace

int main(int argc, char** argv) {
    // The program name is left out, so args[0] is the command.
    const std::vector<std::string> args(argv + 1, argv + argc);
    // When the arguments ask for help or the version, that answer's status ends the program and
    // run is never called.
    if (const auto answered = answer_help_or_version(args, "vorpel-sheet", std::string(USAGE) + DETAILS))
        return *answered;
    // Any std::exception leaving run is reported through fail, giving exit status 1.
    try {
        return run(args);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}
