/*
 * Draws short text labels onto RGB pictures from a fixed table of 3 x 5 glyphs. glyph_of finds a
 * character's table entry, upper-casing letters first. for_each_ink walks a string and passes the
 * scaled top-left of every inked font pixel to a callback. draw_label runs that walk twice, once
 * for the outline rim and once for the ink, so the ink lands on top. A character missing from the
 * table keeps its cell but draws nothing, so label_width stays exact for any text.
 */
#include "tools/sheet/label_font.h"

namespace vorpel::sheet {

namespace {

// Five rows of three columns per character, '#' for ink.
struct LabelGlyph {
    // The character this glyph draws, matched after upper-casing.
    char c;
    // One string per row, top to bottom, each LABEL_GLYPH_W characters of '#' (ink) or '.'
    // (blank).
    const char* rows[LABEL_GLYPH_H];
};

// Searched linearly by glyph_of. If a character appeared twice, the first entry would win.
constexpr LabelGlyph GLYPHS[] = {
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"##.", "..#", ".#.", "#..", "###"}}, {'3', {"##.", "..#", ".#.", "..#", "##."}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "##.", "..#", "##."}},
    {'6', {".##", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", ".#.", ".#.", ".#."}},
    {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "##."}},
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {".##", "#..", "#..", "#..", ".##"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'G', {".##", "#..", "#.#", "#.#", ".##"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'J', {"..#", "..#", "..#", "#.#", ".#."}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#.#", "###", "###", "#.#", "#.#"}}, {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
    {'O', {".#.", "#.#", "#.#", "#.#", ".#."}}, {'P', {"##.", "#.#", "##.", "#..", "#.."}},
    {'Q', {".#.", "#.#", "#.#", "##.", ".##"}}, {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'S', {".##", "#..", ".#.", "..#", "##."}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'W', {"#.#", "#.#", "###", "###", "#.#"}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
    {'-', {"...", "...", "###", "...", "..."}}, {'/', {"..#", "..#", ".#.", "#..", "#.."}},
    {'.', {"...", "...", "...", "...", ".#."}}, {':', {"...", ".#.", "...", ".#.", "..."}},
    {'=', {"...", "###", "...", "###", "..."}}, {',', {"...", "...", "...", ".#.", "#.."}},
    {'_', {"...", "...", "...", "...", "###"}}, {'(', {".#.", "#..", "#..", "#..", ".#."}},
    {')', {".#.", "..#", "..#", "..#", ".#."}}, {'+', {"...", ".#.", "###", ".#.", "..."}},
};

// Returns null for any character not in the table, such as a space or '!'. for_each_ink then skips
// it but still counts its cell.
const LabelGlyph* glyph_of(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const LabelGlyph& g : GLYPHS)
        if (g.c == c) return &g;
    return nullptr;
}

template <class Plot>
void for_each_ink(std::string_view text, int size, Plot plot) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const LabelGlyph* g = glyph_of(text[i]);
        if (!g) continue;
        // Each character takes LABEL_GLYPH_W ink columns plus one gap column, scaled. The third
        // character (i = 2) at size 2 starts at 2 * 4 * 2 = 16.
        const int left = static_cast<int>(i) * (LABEL_GLYPH_W + 1) * size;
        for (int row = 0; row < LABEL_GLYPH_H; ++row)
            for (int col = 0; col < LABEL_GLYPH_W; ++col)
                if (g->rows[row][col] == '#') plot(left + col * size, row * size);
    }
}

}  // namespace

int label_width(std::string_view text, int size) {
    // There are n cells of four columns, minus the trailing gap, times size: "AB" at size 2 is (2
    // * 4 - 1) * 2 = 14. Empty text gives 0 rather than -size.
    return text.empty() ? 0 : (static_cast<int>(text.size()) * (LABEL_GLYPH_W + 1) - 1) * size;
}

void draw_label(RgbPicture& picture, int x, int y, std::string_view text, int size, uint32_t colour,
                const uint32_t* outline) {
    // The rim pass runs first, growing each ink square by one pixel on every side. The ink pass
    // after it then covers any rim that spills onto a neighbouring letter's ink.
    if (outline)
        for_each_ink(text, size,
                     [&](int dx, int dy) { picture.fill_rect(x + dx - 1, y + dy - 1, size + 2, size + 2, *outline); });
    for_each_ink(text, size, [&](int dx, int dy) { picture.fill_rect(x + dx, y + dy, size, size, colour); });
}

}  // namespace vorpel::sheet
