/*
 * Turns one 32-character map row of a level source into the cell codes of playfield columns 1..32.
 * map_row_codes takes each character alone, either through the legend table or as a plain wall. It
 * leaves the door characters to doors, which pairs them once the whole row is known, because a
 * door may straddle the seam between column 32 and column 1. Every fault goes into the caller's
 * list, and the result tells whether this call added any.
 */
#include "level_file/legend.h"

namespace vorpel {

const std::vector<LegendEntry>& legend() {
    // Built once on the first call and shared after that; entry scans it from front to back.
    static const std::vector<LegendEntry> entries = {
        {'.', code::ITEM, "item"},
        {'_', code::FLOOR, "empty floor"},
        {'o', code::POWER, "power item"},
        {'>', code::ARROW_RIGHT, "item with a right arrow"},
        {'<', code::ARROW_LEFT, "item with a left arrow"},
        {'v', code::ARROW_DOWN, "item with a down arrow"},
        {'^', code::ARROW_UP, "item with an up arrow"},
        {'=', code::GATE_CLOSED, "gate, opening and closing for the enemies"},
        {'~', code::ACTOR_PASSAGE, "passage for the enemies only, always open"},
        {'H', code::HOME, "home of the enemies"},
        {'h', code::HOME_WITH_ITEM, "home of the enemies, holding an item"},
        {'R', code::START_RIGHT, "player start, facing right"},
        {'L', code::START_LEFT, "player start, facing left"},
        {'U', code::START_UP, "player start, facing up"},
        {'D', code::START_DOWN, "player start, facing down"},
        {'+', PIPE_CROSS, "pipe junction"},
        {'|', PIPE_VERTICAL, "vertical pipe"},
        {'-', PIPE_HORIZONTAL, "horizontal pipe"},
        {'[', PIPE_END, "left end of a horizontal pipe"},
        {'/', PIPE_ELBOW, "pipe bend joining right and down"},
        {'*', PILLAR, "round stone pillar"},
        {'T', STONE_TORCH, "stone block with a torch"},
        {'W', STONE_GRILLE, "stone block with a barred window"},
        {'C', STONE_CRACKED, "cracked stone block"},
    };
    return entries;
}

namespace {

const LegendEntry* entry(char ch) {
    for (const LegendEntry& e : legend())
        if (e.symbol == ch) return &e;
    // A character with no entry gives nullptr, which map_row_codes reports as not in the legend.
    return nullptr;
}

// Column 1 is element 0 and column 32 is element 31, so col must lie in 1..32.
int& at(MapRowCodes& codes, int col) { return codes[static_cast<std::size_t>(col - FIRST_COLUMN)]; }

// A door is two equal door characters side by side; a run of them may wrap
// around the seam, so it is read from a cell that is no door.
void doors(const std::string& row, MapRowCodes& codes, std::vector<std::string>& faults) {
    auto door_at = [&](int i) {
        const char ch = row[static_cast<std::size_t>(i % WRAP_COLUMNS)];
        return ch == DOOR_RIGHTWARDS || ch == DOOR_LEFTWARDS;
    };
    // The scan starts at the first cell that is no door, so a run that crosses the seam is met at
    // its left end. With "))" in columns 32 and 1, from is 1, and at i = 31 the pair gives column
    // 32 the code -5 and column 1 the code 98.
    int from = 0;
    while (from < WRAP_COLUMNS && door_at(from)) ++from;
    if (from == WRAP_COLUMNS) {
        faults.push_back("a row of doors only");
        return;
    }
    for (int i = from + 1; i < from + WRAP_COLUMNS; ++i) {
        if (!door_at(i)) continue;
        const char ch = row[static_cast<std::size_t>(i % WRAP_COLUMNS)];
        const int left = FIRST_COLUMN + i % WRAP_COLUMNS, right = FIRST_COLUMN + (i + 1) % WRAP_COLUMNS;
        // A door needs the same character in the next cell. The first door without one ends the
        // pairing, and any doors after it are left unset.
        if (i + 1 >= from + WRAP_COLUMNS || row[static_cast<std::size_t>((i + 1) % WRAP_COLUMNS)] != ch) {
            faults.push_back("column " + std::to_string(left) + ": a door takes two cells, \"" + std::string(2, ch) +
                             "\"");
            return;
        }
        const bool rightwards = ch == DOOR_RIGHTWARDS;
        at(codes, left) = rightwards ? code::DOOR_OPEN_FROM_LEFT : code::DOOR_CLOSED_LEFT_HALF;
        at(codes, right) = rightwards ? code::DOOR_CLOSED_RIGHT_HALF : code::DOOR_OPEN_FROM_RIGHT;
        // Skips the right half, so "))))" pairs as two doors and not as overlapping ones.
        ++i;
    }
}

}  // namespace

bool map_row_codes(const std::string& row, MapRowCodes& codes, std::vector<std::string>& faults) {
    // Faults already in the list belong to other rows; only those added below decide the result.
    const std::size_t faults_before = faults.size();
    if (row.size() != static_cast<std::size_t>(WRAP_COLUMNS)) {
        faults.push_back("a map row has " + std::to_string(WRAP_COLUMNS) + " characters; this one has " +
                         std::to_string(row.size()));
        return false;
    }
    for (int i = 0; i < WRAP_COLUMNS; ++i) {
        const char ch = row[static_cast<std::size_t>(i)];
        const int col = FIRST_COLUMN + i;
        if (ch == PLAIN_WALL) {
            at(codes, col) = PLAIN_WALL_MARK;
        } else if (ch == DOOR_RIGHTWARDS || ch == DOOR_LEFTWARDS) {
            continue;  // below, once the whole row is known
        } else if (const LegendEntry* e = entry(ch)) {
            at(codes, col) = e->code;
        } else {
            // The cell keeps whatever code it held before, and the row goes on so that every
            // unknown character is named.
            faults.push_back("column " + std::to_string(col) + ": '" + std::string(1, ch) + "' is not in the legend");
        }
    }
    // Runs even after a bad character, so door faults are reported in the same pass.
    doors(row, codes, faults);
    return faults.size() == faults_before;
}

}  // namespace vorpel
