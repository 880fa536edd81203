#pragma once
// Small level files for tests, written from a picture of the playfield:
// rows of up to 32 characters for columns 1..32 (the seam copies are added),
// the rows given starting at row 5 (or another first row) and the rest wall.

#include <string>
#include <vector>

namespace vorpel::testing {

struct TestLevel {
    std::string title = "TEST";
    std::string subtitle = "LEVEL";
    int bonus_lives = 0, chasers = 0, roamers = 0, power = 100;
    std::vector<std::string> rows;  // from row first_row down
    int first_row = 5;
    // A level is cleared when its items are gone; unless a case is about
    // clearing, an item walled in far below keeps the level going.
    bool keep_going = true;
};

// '#' wall, ' ' floor, '.' item, 'o' power item, '>' '<' 'v' '^' arrows,
// 'G' closed gate, '~' the enemies' passage, 'H' home, '*' home with an item,
// 'R' 'L' 'U' 'D' the start facing right, left, up, down, '[' ']' a door
// passable from the left, '{' '}' a door passable from the right.
inline int cell_code(char c) {
    switch (c) {
        case '#': return 11;
        case ' ': return 0;
        case '.': return 4;
        case 'o': return 3;
        case '>': return 5;
        case '<': return 6;
        case 'v': return 7;
        case '^': return 8;
        case 'G': return 10;
        case '~': return 9;
        case 'H': return 2;
        case '*': return -8;
        case 'R': return -4;
        case 'L': return -1;
        case 'U': return -2;
        case 'D': return -3;
        case '[': return -5;
        case ']': return 98;
        case '{': return 99;
        case '}': return -6;
        default: return 11;
    }
}

inline std::string level_record(const TestLevel& l) {
    std::string out = "\"" + l.title + "\"\r\n\"" + l.subtitle + "\"\r\n" + std::to_string(l.bonus_lives) + "," +
                      std::to_string(l.chasers) + "," + std::to_string(l.roamers) + "," + std::to_string(l.power) +
                      "\r\n";
    for (int row = 0; row < 30; ++row) {
        std::vector<int> codes(34, 11);
        const int r = row - l.first_row;
        if (r >= 0 && r < static_cast<int>(l.rows.size()))
            for (int col = 1; col <= 32 && col - 1 < static_cast<int>(l.rows[static_cast<std::size_t>(r)].size());
                 ++col)
                codes[static_cast<std::size_t>(col)] =
                    cell_code(l.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(col - 1)]);
        if (l.keep_going && row == 28) codes[16] = 4;
        codes[0] = codes[32];
        codes[33] = codes[1];
        for (int col = 0; col < 34; ++col)
            out += std::to_string(codes[static_cast<std::size_t>(col)]) + (col < 33 ? "," : "\r\n");
    }
    return out;
}

inline std::string level_file(const std::vector<TestLevel>& levels) {
    std::string out = std::to_string(levels.size()) + "\r\n";
    for (const TestLevel& l : levels) out += level_record(l);
    return out;
}

}  // namespace vorpel::testing
