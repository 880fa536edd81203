/*
 * Converts between the sheet page and PCX bytes, and checks a PCX file against both the game's
 * reading rules and the PCX standard. Every colour comes from pixel_value_colour, which uses a
 * palette captured once by cutting a blank sheet with cut_sprite_sheet. encode_pcx writes the
 * header, runs that never cross a row, and a trailing palette built from those colours.
 * decode_sheet screens the length and the first byte, then runs the game's own decode_pcx on a
 * fresh Display and copies its page 0; load_sheet reads the file first. pcx_problems checks header
 * fields, walks the data with walk_pcx, then compares the trailing palette, keeping a few lines of
 * each kind through Problems.
 */
#include "tools/sheet/sheet_pcx.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "assets/builtin_tables.h"
#include "assets/pcx_loader.h"
#include "assets/sprite_banks.h"
#include "runtime/file_io.h"
#include "runtime/files.h"
#include "runtime/game_error.h"
#include "video/page_colours.h"

namespace vorpel::sheet {

namespace {

// The run value for each attribute, or 0 where the colour map has none: the
// first value 241..255 that maps to it.
std::array<int, 16> run_values() {
    // Zero-initialised, so an attribute that no value 241..255 maps to keeps 0, which encode_pcx
    // takes to mean "write its pixels one byte each".
    std::array<int, 16> values{};
    // Walking down from 255 lets lower values overwrite higher ones, so the lowest value wins: if
    // 250 and 241 both map to attribute 3, 250 is stored first and 241 replaces it.
    for (int v = 255; v >= PCX_FIRST_RUN_VALUE; --v)
        values[static_cast<std::size_t>(pcx_colour_map[v - PCX_FIRST_RUN_VALUE].value())] = v;
    return values;
}

// Little-endian 16-bit store, low byte first: 319 becomes 0x3F then 0x01.
void put16(std::vector<unsigned char>& out, std::size_t at, int value) {
    out[at] = static_cast<unsigned char>(value & 0xFF);
    out[at + 1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

// Inverse of put16: 0x3F, 0x01 reads back as 319.
int get16(const std::vector<unsigned char>& in, std::size_t at) { return in[at] | (in[at + 1] << 8); }

// Six uppercase hex digits of the low 24 bits, with no leading '#'; the buffer holds those six
// digits and the terminator.
std::string hex_colour(uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
    return text;
}

// Turns a linear pixel index into "(x, y)": with 320-pixel rows, k = 650 gives "(10, 2)".
std::string at_pixel(int k) {
    std::string text = "(";
    text += std::to_string(k % SCREEN_W) + ", " + std::to_string(k / SCREEN_W) + ")";
    return text;
}

// Collects problems, keeping the first few of each kind and counting the rest.
class Problems {
public:
    // Every call is counted under its kind, but only the first SHOWN texts of a kind are kept; the
    // sixth and later ones only raise the count.
    void add(const std::string& kind, const std::string& text) {
        int& n = counts_[kind];
        if (++n <= SHOWN) lines_.push_back(text);
    }
    // Summary lines come after all kept lines, one per overflowing kind, in the map's alphabetical
    // order of kinds.
    std::vector<std::string> finish() {
        for (const auto& [kind, n] : counts_)
            if (n > SHOWN) lines_.push_back("... and " + std::to_string(n - SHOWN) + " more " + kind);
        return lines_;
    }

private:
    static constexpr int SHOWN = 5;
    std::vector<std::string> lines_;
    std::map<std::string, int> counts_;
};

}  // namespace

Palette startup_palette() {
    // Start-up sets the palette while it cuts the sheet: cut a blank page and
    // read the palette back, so the tool can never disagree with the game.
    Display display;
    display.open_display();
    SpriteBanks banks;
    cut_sprite_sheet(display, banks);
    return display.palette();
}

uint32_t pixel_value_colour(int value) {
    // Built on the first call and reused, so the blank-sheet cut runs at most once per process.
    static const Palette palette = startup_palette();
    int attribute = 0;
    if (value >= PCX_FIRST_RUN_VALUE && value <= 255)
        attribute = pcx_colour_map[value - PCX_FIRST_RUN_VALUE].value();
    else if (value <= PCX_RUN_MARK)
        attribute = value > 15 ? 15 : value;  // a single pixel above 15 shows as 15
    else
        return 0;  // 193..240 start runs: never a pixel value the game accepts
    return colour_of(palette, static_cast<unsigned>(attribute));
}

// Header fields not set below stay 0 from the zero-filled vector, including window left and top at
// bytes 4..7, which pcx_problems expects to be 0.
std::vector<unsigned char> encode_pcx(const PagePixels& page) {
    static const std::array<int, 16> RUN_VALUE = run_values();
    std::vector<unsigned char> out(PCX_HEADER_SIZE, 0);
    out[0] = 10;  // manufacturer
    out[1] = 5;   // version: 256-colour palette at the end
    out[2] = 1;   // run-length encoding
    out[3] = 8;   // bits per pixel
    put16(out, 8, SCREEN_W - 1);
    put16(out, 10, SCREEN_H - 1);
    put16(out, 12, 72);
    put16(out, 14, 72);
    for (int a = 0; a < 16; ++a) {  // the old 16-colour header palette, for the oldest readers
        const uint32_t rgb = pixel_value_colour(a);
        for (int c = 0; c < 3; ++c)
            out[static_cast<std::size_t>(16 + 3 * a + c)] = static_cast<unsigned char>(rgb >> (16 - 8 * c));
    }
    out[65] = 1;  // planes
    put16(out, 66, SCREEN_W);
    put16(out, 68, 1);  // palette info: colour
    put16(out, 70, SCREEN_W);
    put16(out, 72, SCREEN_H);

    // Runs never cross a scan line.
    for (int y = 0; y < SCREEN_H; ++y) {
        const uint8_t* row = &page[static_cast<std::size_t>(y * SCREEN_W)];
        int x = 0;
        while (x < SCREEN_W) {
            // Only the low four bits count: a page value of 17 is written as attribute 1.
            const uint8_t a = row[x] & 15;
            int n = 1;
            while (x + n < SCREEN_W && n < PCX_LONGEST_RUN && (row[x + n] & 15) == a) ++n;
            const int value = RUN_VALUE[a];
            // An attribute with no run value is written one byte per pixel even when it repeats:
            // five equal pixels give five bytes, each loop pass recounting and then taking just
            // one.
            if (n >= 2 && value != 0) {
                // The count byte is PCX_RUN_MARK plus the length, so a run of 4 gives PCX_RUN_MARK
                // + 4, followed by the 241..255 value that maps back to the attribute.
                out.push_back(static_cast<unsigned char>(PCX_RUN_MARK + n));
                out.push_back(static_cast<unsigned char>(value));
                x += n;
            } else {
                out.push_back(a);  // a lone pixel, or an attribute without a run value
                ++x;
            }
        }
    }
    // The byte 12, then one triple for each of the 256 byte values. Values 241..255 get the colour
    // of the attribute they map to, so a standard reader showing a run's data byte through this
    // palette shows the game's colour.
    out.push_back(12);
    for (int v = 0; v < 256; ++v) {
        const uint32_t rgb = pixel_value_colour(v);
        out.push_back(static_cast<unsigned char>(rgb >> 16));
        out.push_back(static_cast<unsigned char>(rgb >> 8));
        out.push_back(static_cast<unsigned char>(rgb));
    }
    return out;
}

bool decode_sheet(const std::vector<unsigned char>& bytes, PagePixels& page, std::string& error) {
    // The game never looks at the header, but a file too short for one or
    // without the PCX mark is surely not a sheet: say so rather than show noise.
    if (bytes.size() < PCX_HEADER_SIZE) {
        error = "not a PCX picture: " + std::to_string(bytes.size()) + " bytes, fewer than its 128-byte header";
        return false;
    }
    if (bytes[0] != 10) {
        error = "not a PCX picture: it starts with the byte " + std::to_string(bytes[0]) + ", a PCX picture with 10";
        return false;
    }
    // Counted before the game's decoder runs, so a short file gets a message that names how many
    // pixels it holds.
    const int held = pcx_pixels_held(bytes);
    if (held < PCX_PIXELS) {
        error = "the game cannot read it: it ends after " + std::to_string(held) + " of the sheet's " +
                std::to_string(PCX_PIXELS) + " pixels";
        return false;
    }
    // A freshly opened display gives the decoder blank pages, so page 0 holds only what this file
    // draws.
    Display display;
    display.open_display();
    try {
        decode_pcx(display, bytes, pcx_colour_map);
    } catch (const GameError& e) {
        error = "the game cannot read it: " + e.detail();
        return false;
    }
    page = display.page(0);
    return true;
}

std::vector<std::string> pcx_problems(const std::vector<unsigned char>& bytes) {
    Problems problems;
    // Returning here keeps every header read below inside the file, since the last field read ends
    // at byte 67.
    if (bytes.size() < PCX_HEADER_SIZE) {
        problems.add("", "the file has " + std::to_string(bytes.size()) + " bytes, fewer than the 128-byte PCX header");
        return problems.finish();
    }
    // wide marks a 16-bit little-endian field read with get16; otherwise a single byte is
    // compared.
    struct Field {
        std::size_t at;
        bool wide;
        int expected;
        const char* name;
    };
    constexpr Field FIELDS[] = {
        {0, false, 10, "manufacturer"},
        {2, false, 1, "encoding"},
        {3, false, 8, "bits per pixel"},
        {4, true, 0, "window left"},
        {6, true, 0, "window top"},
        {8, true, SCREEN_W - 1, "window right"},
        {10, true, SCREEN_H - 1, "window bottom"},
        {65, false, 1, "planes"},
        {66, true, SCREEN_W, "bytes per line"},
    };
    for (const Field& f : FIELDS) {
        const int v = f.wide ? get16(bytes, f.at) : bytes[f.at];
        if (v != f.expected)
            problems.add("header fields", std::string("header: ") + f.name + " is " + std::to_string(v) +
                                              ", should be " + std::to_string(f.expected));
    }

    // Called once per step of the data: at is the byte offset, first the index of the first pixel,
    // count the pixels covered, and value the pixel or run byte.
    const PcxWalk walk = walk_pcx(bytes, [&problems](const PcxStep& step) {
        const auto at = [&step](const char* what) {
            return "byte " + std::to_string(step.at) + ": " + what + " " + at_pixel(step.first);
        };
        if (step.run) {
            if (step.value < PCX_FIRST_RUN_VALUE)
                problems.add("bad run values", at("the run at") + " has the value " + std::to_string(step.value) +
                                                   "; the game takes only 241..255 and stops with error 9");
            // With 320-pixel rows, a run of 5 starting at x = 318 gives 318 + 5 = 323 > 320, so it
            // is reported.
            if (step.first % SCREEN_W + step.count > SCREEN_W)
                problems.add("runs across lines", at("the run at") + " crosses into the next scan line");
        } else if (step.value > 15) {
            problems.add("pixel values above 15", at("pixel") + " has the value " + std::to_string(step.value) +
                                                      "; attributes are 0..15 and the game shows it as 15");
        }
    });
    const std::string of_all = " of " + std::to_string(PCX_PIXELS);
    // Both early returns skip the palette check, because without the end of the pixel data there
    // is no known palette position.
    if (walk.end == PcxEnd::data_ends) {
        problems.add("", "the picture data ends at pixel " + at_pixel(walk.pixels) + " (" +
                             std::to_string(walk.pixels) + of_all + "); the game refuses to start with it");
        return problems.finish();
    }
    if (walk.end == PcxEnd::run_value_missing) {
        problems.add("", "the file ends inside the run at byte " + std::to_string(walk.next) + " (" +
                             std::to_string(walk.pixels) + of_all + " pixels); the game refuses to start with it");
        return problems.finish();
    }

    // walk.next is the first byte after the pixel data, where a PCX palette must begin.
    const std::size_t pos = walk.next;
    const std::size_t rest = bytes.size() - pos;
    if (rest == 0) {
        problems.add("", "no 256-colour palette after the picture data: image tools cannot show the sheet's colours");
    } else if (rest != PCX_PALETTE_SIZE || bytes[pos] != 12) {
        problems.add(
            "", std::to_string(rest) + " bytes follow the picture data; a PCX palette is the byte 12 and 768 bytes");
    } else {
        int wrong = 0;
        std::string first;
        for (int v = 0; v < 256; ++v) {
            const std::size_t at = pos + 1 + 3 * static_cast<std::size_t>(v);
            const uint32_t rgb = (uint32_t{bytes[at]} << 16) | (uint32_t{bytes[at + 1]} << 8) | bytes[at + 2];
            if (rgb == pixel_value_colour(v)) continue;
            // True only for the first mismatch, so first describes the lowest differing value
            // while wrong counts all of them.
            if (wrong++ == 0)
                first = "value " + std::to_string(v) + " shows " + hex_colour(rgb) + " where the game shows " +
                        hex_colour(pixel_value_colour(v));
        }
        if (wrong > 0)
            problems.add("", "the palette shows " + std::to_string(wrong) +
                                 " pixel values in other colours than the game (first: " + first + ")");
    }
    return problems.finish();
}

// A read failure keeps its own message; a decode failure is prefixed with the path, as in
// "sheet.pcx: not a PCX picture: ...".
bool load_sheet(const std::string& path, PagePixels& page, std::string& error) {
    std::vector<unsigned char> bytes;
    FileFailure failure;
    if (!read_whole_file(path, bytes, failure)) {
        error = failure.message();
        return false;
    }
    if (!decode_sheet(bytes, page, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace vorpel::sheet
