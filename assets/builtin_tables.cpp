#include "assets/builtin_tables.h"

namespace vorpel {

const Table<Int16, 17> pcx_colour_map = {{{11, 0, 0, 14, 10, 12, 8, 7, 3, 0, 0, 0, 0, 0, 0, 0, 0}}};

namespace {
// Digits are glyphs 0..9, capitals 10..35, then the punctuation the font
// has; glyph 50 stands for every character without a picture of its own.
constexpr Table<Int16, 257> make_glyph_of_char() {
    Table<Int16, 257> t{};
    for (int c = 0; c < 256; ++c) t.items_[static_cast<std::size_t>(c)] = 50;
    for (int c = '0'; c <= '9'; ++c) t.items_[static_cast<std::size_t>(c)] = c - '0';
    for (int c = 'A'; c <= 'Z'; ++c) t.items_[static_cast<std::size_t>(c)] = 10 + c - 'A';
    constexpr struct { int code, glyph; } PUNCTUATION[] = {
        {'#', 36}, {'.', 37}, {':', 38}, {'\'', 39}, {'/', 40}, {'?', 41}, {'(', 42}, {')', 43},
        {',', 44}, {'-', 45}, {';', 46}, {'@', 47}, {'\\', 48}, {' ', 49}, {'*', 51}, {179, 52},
    };
    for (auto p : PUNCTUATION) t.items_[static_cast<std::size_t>(p.code)] = p.glyph;
    t.items_[256] = 0;
    return t;
}
}  // namespace

const Table<Int16, 257> glyph_of_char = make_glyph_of_char();

}  // namespace vorpel
