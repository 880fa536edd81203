/*
 * Derives facts about the sheet_layout rectangles for the art tools: which entries are cut from
 * another entry's picture, which screen pixels any rectangle covers, lookups by bank and slot, and
 * text forms of slots. picture_source and used_pixels each compute their table on first call and
 * keep it in a function-local static. content_problems combines both tables to report blank
 * sprites that have their own picture and to report stray pixels.
 */
#include "tools/sheet/sheet_slots.h"

#include <algorithm>
#include <array>

namespace vorpel::sheet {

namespace {

// Corners are inclusive, so two equal rectangles each lie inside the other; find_sources relies on
// this for the equal-area case.
bool inside(const SheetRect& a, const SheetRect& b) {
    return a.x1 >= b.x1 && a.x2 <= b.x2 && a.y1 >= b.y1 && a.y2 <= b.y2;
}

// For each entry, picks the largest other rectangle that contains it and is either strictly
// larger, or equal in area when this entry is a death frame and the other is not. An entry with no
// such rectangle keeps -1.
std::array<int, SHEET_SPRITES> find_sources() {
    const auto& layout = sheet_layout();
    std::array<int, SHEET_SPRITES> source{};
    for (int i = 0; i < SHEET_SPRITES; ++i) {
        source[static_cast<std::size_t>(i)] = -1;
        const SheetRect& r = layout[static_cast<std::size_t>(i)];
        int best = -1;
        for (int j = 0; j < SHEET_SPRITES; ++j) {
            const SheetRect& o = layout[static_cast<std::size_t>(j)];
            if (j == i || !inside(r, o)) continue;
            // A rectangle inside a larger one is a crop of it; of two equal
            // rectangles the death frame is the copy, the other bank's the picture.
            const bool larger = o.w() * o.h() > r.w() * r.h();
            const bool equal_and_copy =
                o.w() * o.h() == r.w() * r.h() && r.bank == Bank::death && o.bank != Bank::death;
            if (!larger && !equal_and_copy) continue;
            const SheetRect* b = best < 0 ? nullptr : &layout[static_cast<std::size_t>(best)];
            // Strict comparison keeps the earliest of several candidates with the same largest
            // area.
            if (!b || o.w() * o.h() > b->w() * b->h()) best = j;
        }
        source[static_cast<std::size_t>(i)] = best;
    }
    return source;
}

}  // namespace

std::string slot_name(const SheetRect& r) { return std::string(bank_name(r.bank)) + " " + std::to_string(r.slot); }

int picture_source(int index) {
    static const std::array<int, SHEET_SPRITES> sources = find_sources();
    return sources[static_cast<std::size_t>(index)];
}

// Groups runs of consecutive numbers: {0, 1, 2, 3, 7, 9} gives "0..3, 7, 9". Unsorted or repeated
// input breaks runs: {3, 3} gives "3, 3".
std::string slot_ranges(const std::vector<int>& slots) {
    std::string text;
    for (std::size_t i = 0; i < slots.size();) {
        std::size_t j = i;
        while (j + 1 < slots.size() && slots[j + 1] == slots[j] + 1) ++j;
        text += (text.empty() ? "" : ", ") + std::to_string(slots[i]);
        if (j > i) text += ".." + std::to_string(slots[j]);
        i = j + 1;
    }
    return text;
}

// Linear search; the first matching entry is returned.
int layout_index(Bank bank, int slot) {
    const auto& layout = sheet_layout();
    for (int i = 0; i < SHEET_SPRITES; ++i)
        if (layout[static_cast<std::size_t>(i)].bank == bank && layout[static_cast<std::size_t>(i)].slot == slot)
            return i;
    return -1;
}

const std::vector<bool>& used_pixels() {
    static const std::vector<bool> used = [] {
        // Rectangles are filled corner to corner inclusive, so overlapping entries simply mark the
        // same pixels again.
        std::vector<bool> u(static_cast<std::size_t>(SCREEN_W * SCREEN_H), false);
        for (const SheetRect& r : sheet_layout())
            for (int y = r.y1; y <= r.y2; ++y)
                for (int x = r.x1; x <= r.x2; ++x) u[static_cast<std::size_t>(y * SCREEN_W + x)] = true;
        return u;
    }();
    return used;
}

std::vector<std::string> content_problems(const PagePixels& page) {
    std::vector<std::string> problems;
    const auto& layout = sheet_layout();
    std::array<std::vector<int>, BANK_COUNT> blank_slots;
    for (int i = 0; i < SHEET_SPRITES; ++i) {
        // Entries cut from another picture are skipped, since their pixels belong to their
        // source's picture.
        if (picture_source(i) >= 0) continue;
        const SheetRect& r = layout[static_cast<std::size_t>(i)];
        bool blank = true;
        // Scanning stops at the first nonzero pixel.
        for (int y = r.y1; y <= r.y2 && blank; ++y)
            for (int x = r.x1; x <= r.x2 && blank; ++x) blank = page[static_cast<std::size_t>(y * SCREEN_W + x)] == 0;
        if (blank) blank_slots[static_cast<std::size_t>(r.bank)].push_back(r.slot);
    }
    for (int b = 0; b < BANK_COUNT; ++b) {
        auto& slots = blank_slots[static_cast<std::size_t>(b)];
        if (slots.empty()) continue;
        // Sorted so that slot_ranges can merge consecutive slots into ranges.
        std::sort(slots.begin(), slots.end());
        problems.push_back("blank " + std::string(bank_name(static_cast<Bank>(b))) + " " + slot_ranges(slots));
    }
    int stray = 0;
    std::string first;
    for (int k = 0; k < SCREEN_W * SCREEN_H; ++k) {
        if (used_pixels()[static_cast<std::size_t>(k)] || page[static_cast<std::size_t>(k)] == 0) continue;
        if (stray++ == 0) first = std::to_string(k % SCREEN_W) + ", " + std::to_string(k / SCREEN_W);
    }
    if (stray > 0)
        problems.push_back(std::to_string(stray) + " pixels outside every sprite are not 0 (the first at (" + first +
                           ")): the game never shows them");
    return problems;
}

}  // namespace vorpel::sheet
