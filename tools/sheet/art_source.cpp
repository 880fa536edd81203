/*
 * Reads sprite art from text files into an ArtSet indexed by position in the sheet layout, and
 * paints it onto a page. read_art_dir hands every .txt file of a folder, in sorted path order, to
 * parse_art, which looks for blocks: a "sprite <bank> <slot>" header, then exactly as many rows of
 * pixel characters as the slot's rectangle, each exactly as wide, with blank and # lines skipped.
 * A faulty block adds one message and is skipped up to the next header, so good blocks in the same
 * file are still kept. paint_sheet clears the page, copies each present block into its rectangle
 * and, unless missing art is allowed, reports the absent slots bank by bank. Slots cut from
 * another slot's picture are neither read nor painted here.
 */
#include "tools/sheet/art_source.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "runtime/file_io.h"
#include "tools/sheet/sheet_pcx.h"
#include "tools/sheet/sheet_slots.h"

namespace vorpel::sheet {

namespace {

// Lines are trimmed before this test, so '#' is the first character that is not a blank.
bool ignored(const std::string& line) { return line.empty() || line[0] == '#'; }

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

// Any line whose first word is "sprite" ends a skipped block, even with the wrong word count, so a
// malformed header is still reached and reported.
bool is_header(const std::string& line) {
    const auto w = words(line);
    return !w.empty() && w[0] == "sprite";
}

// '.' is 0, '1'..'9' are 1..9 and 'a'..'f' are 10..15; '0' and anything else give -1.
int attribute_of(char c) {
    if (c == '.') return 0;
    if (c >= '1' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return 10 + c - 'a';
    return -1;
}

std::string bank_list() {
    std::string list;
    for (int b = 0; b < BANK_COUNT; ++b) list += (b ? ", " : "") + std::string(bank_name(static_cast<Bank>(b)));
    return list;
}

// At most four digits keeps std::stoi within range; "12" gives 12, while "-1" and "12a" are
// refused.
bool parse_slot(const std::string& word, int& slot) {
    if (word.empty() || word.size() > 4 ||
        !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    slot = std::stoi(word);
    return true;
}

// The slot numbers of a bank that the layout has, as "a..b".
std::string slot_range(Bank bank) {
    int lo = 1000, hi = -1;
    for (const SheetRect& r : sheet_layout())
        if (r.bank == bank) lo = std::min(lo, r.slot), hi = std::max(hi, r.slot);
    return std::to_string(lo) + ".." + std::to_string(hi);
}

}  // namespace

// The inverse of attribute_of: 0 gives '.', 7 gives '7' and 12 gives 'c'.
char art_char(int attribute) {
    return attribute == 0   ? '.'
           : attribute < 10 ? static_cast<char>('0' + attribute)
                            : static_cast<char>('a' + attribute - 10);
}

void parse_art(const std::string& text, const std::string& file_name, ArtSet& art, std::vector<std::string>& errors) {
    std::vector<std::string> lines = split_lines(text);
    // Trimmed so that indentation does not count toward a row's width.
    for (std::string& line : lines) line = trim(line);
    const auto& layout = sheet_layout();
    auto where = [&](std::size_t i) { return file_name + ":" + std::to_string(i + 1); };
    // Leaves i on the next header line or at the end.
    auto skip_block = [&](std::size_t& i) {
        ++i;
        while (i < lines.size() && !is_header(lines[i])) ++i;
    };

    std::size_t i = 0;
    while (i < lines.size()) {
        const std::string& line = lines[i];
        if (ignored(line)) {
            ++i;
            continue;
        }
        const auto w = words(line);
        // A header with a missing or extra word, such as "sprite hero", lands here.
        if (w.size() != 3 || w[0] != "sprite") {
            // A line made only of pixel characters gets the hint that a block has one row too
            // many.
            const bool pixel_row = std::all_of(line.begin(), line.end(), [](char c) { return attribute_of(c) >= 0; });
            errors.push_back(where(i) + (pixel_row ? ": a pixel row outside any block (one row too many above?)"
                                                   : ": expected a block header 'sprite <bank> <slot>', found '" +
                                                         line.substr(0, 40) + "'"));
            skip_block(i);
            continue;
        }
        int bank = 0;
        while (bank < BANK_COUNT && bank_name(static_cast<Bank>(bank)) != w[1]) ++bank;
        if (bank == BANK_COUNT) {
            errors.push_back(where(i) + ": unknown bank '" + w[1] + "' (the banks are " + bank_list() + ")");
            skip_block(i);
            continue;
        }
        int slot = -1;
        // An unparsable slot gives -1 without a layout lookup.
        const int index = parse_slot(w[2], slot) ? layout_index(static_cast<Bank>(bank), slot) : -1;
        if (index < 0) {
            errors.push_back(where(i) + ": " + w[1] + " has no slot '" + w[2] + "' (its slots are " +
                             slot_range(static_cast<Bank>(bank)) + ")");
            skip_block(i);
            continue;
        }
        const SheetRect& r = layout[static_cast<std::size_t>(index)];
        // A slot with a picture source is cut from another slot's picture, so a block for it is
        // refused.
        if (const int source = picture_source(index); source >= 0) {
            errors.push_back(where(i) + ": " + slot_name(r) + " is never written: it is cut from the picture of " +
                             slot_name(layout[static_cast<std::size_t>(source)]));
            skip_block(i);
            continue;
        }
        ArtBlock& block = art[static_cast<std::size_t>(index)];
        // The first block for a slot stays and a later one is reported with the first one's
        // position.
        if (block.present) {
            errors.push_back(where(i) + ": a second block for " + slot_name(r) + " (the first is at " + block.where +
                             ")");
            skip_block(i);
            continue;
        }

        const std::size_t header = i;
        std::vector<uint8_t> pixels;
        pixels.reserve(static_cast<std::size_t>(r.w() * r.h()));
        std::string fault;  // the first fault of the block; the rest of it is skipped
        ++i;
        for (int row = 1; row <= r.h() && fault.empty(); ++row, ++i) {
            while (i < lines.size() && ignored(lines[i])) ++i;
            // Reaching the end or a header early reports the missing rows at the block's header
            // line.
            if (i >= lines.size() || is_header(lines[i])) {
                fault = where(header) + ": " + slot_name(r) + " has " + std::to_string(row - 1) + " rows, it needs " +
                        std::to_string(r.h()) + " (the sprite is " + std::to_string(r.w()) + " x " +
                        std::to_string(r.h()) + ")";
                break;
            }
            const std::string& text_row = lines[i];
            if (static_cast<int>(text_row.size()) != r.w()) {
                fault = where(i) + ": row " + std::to_string(row) + " of " + slot_name(r) + " has " +
                        std::to_string(text_row.size()) + " characters, the sprite is " + std::to_string(r.w()) +
                        " wide";
                break;
            }
            for (std::size_t c = 0; c < text_row.size() && fault.empty(); ++c) {
                const int a = attribute_of(text_row[c]);
                if (a < 0)
                    fault = where(i) + ": row " + std::to_string(row) + " of " + slot_name(r) + ": '" + text_row[c] +
                            "' at column " + std::to_string(c + 1) + " is not a pixel (use . 1-9 a-f)";
                pixels.push_back(static_cast<uint8_t>(a));
            }
        }
        // A faulty block is not marked present, so a later block for the same slot is still
        // accepted; the rest of this one is skipped up to the next header.
        if (!fault.empty()) {
            errors.push_back(fault);
            if (i < lines.size() && !is_header(lines[i])) skip_block(i);
            continue;
        }
        block.present = true;
        block.where = where(header);
        block.pixels = std::move(pixels);
    }
}

void read_art_dir(const std::string& dir, ArtSet& art, std::vector<std::string>& errors) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        errors.push_back(dir + ": not a directory of art files");
        return;
    }
    std::vector<fs::path> files;
    // The error_code form ends the loop with ec set rather than throwing when listing fails.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".txt") files.push_back(it->path());
    if (ec) {
        errors.push_back(dir + ": " + ec.message());
        return;
    }
    // An empty folder is reported, and the loop below then has nothing to read.
    if (files.empty()) errors.push_back(dir + ": no art files (*.txt)");
    // Sorting fixes the reading order, and with it which of two blocks for one slot counts as the
    // first.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string text;
        FileFailure failure;
        if (!read_whole_file(file.string(), text, failure)) {
            errors.push_back(failure.message());
            continue;
        }
        parse_art(text, file.string(), art, errors);
    }
}

void paint_sheet(const ArtSet& art, bool allow_missing, PagePixels& page, std::vector<std::string>& errors) {
    // Cleared to 0 first, so absent slots stay attribute 0.
    page.fill(0);
    const auto& layout = sheet_layout();
    std::array<std::vector<int>, BANK_COUNT> missing;
    for (int i = 0; i < SHEET_SPRITES; ++i) {
        if (picture_source(i) >= 0) continue;
        const SheetRect& r = layout[static_cast<std::size_t>(i)];
        const ArtBlock& block = art[static_cast<std::size_t>(i)];
        if (!block.present) {
            missing[static_cast<std::size_t>(r.bank)].push_back(r.slot);
            continue;
        }
        for (int y = 0; y < r.h(); ++y)
            for (int x = 0; x < r.w(); ++x)
                page[static_cast<std::size_t>((r.y1 + y) * SCREEN_W + r.x1 + x)] =
                    block.pixels[static_cast<std::size_t>(y * r.w() + x)];
    }
    // With missing art allowed, the absent slots stay at 0 and no error is added.
    if (allow_missing) return;
    for (int b = 0; b < BANK_COUNT; ++b) {
        auto& slots = missing[static_cast<std::size_t>(b)];
        if (slots.empty()) continue;
        // Sorted so slot_ranges sees the slots in ascending order; each bank gets one message.
        std::sort(slots.begin(), slots.end());
        errors.push_back("no picture for " + std::string(bank_name(static_cast<Bank>(b))) + " " + slot_ranges(slots) +
                         " (write a block 'sprite " + std::string(bank_name(static_cast<Bank>(b))) +
                         " N' for each, or build with --allow-missing)");
    }
}

}  // namespace vorpel::sheet
