#include "tools/levels/level_checks.h"

#include "assets/builtin_tables.h"
#include "gameplay/level_reach.h"
#include "gameplay/level_rules.h"
#include "gameplay/maze_cells.h"
#include "level_file/level_file_reader.h"

namespace vorpel::levels {

namespace {

// The glyph the font draws for characters it does not have.
constexpr int NO_GLYPH = 50;

// Where a player stands at the end of a door's corridor: a cell it steps
// onto without being stopped or sent through another door.
bool plain_floor(int c) { return !stops_player(c) && !starts_door_crossing(c); }

class LevelCheck {
public:
    LevelCheck(const LevelRecord& level, int number) : l_(level), number_(number) {}

    // The game's own rules first: a level that breaks one is refused by the
    // game. The rest are faults the game plays through.
    std::vector<LevelProblem> run() {
        // Level 1 is the one every game begins on; where the player stands
        // when a later one loads, only the game knows.
        Arrival arrival;
        arrival.game_begins = number_ == 1;
        problems_ = playability_problems(l_, number_, arrival);
        title_glyphs();
        bonus_lives();
        closed_rows();
        find_cells();
        doors();
        home_exit();
        reachable_items();
        return problems_;
    }

private:
    void add(const std::string& text, int row = -1, int col = -1) { problems_.push_back({number_, row, col, text}); }

    void title_glyphs() {
        const struct {
            const std::string& text;
            const char* what;
        } lines[] = {{l_.title, "the title"}, {l_.subtitle, "the subtitle"}};
        for (const auto& line : lines) {
            for (unsigned char c : line.text) {
                if (glyph_of_char[c] == NO_GLYPH) {
                    add(std::string(line.what) + " holds '" + std::string(1, static_cast<char>(c)) +
                        "', which the font cannot draw (it has capitals, digits, blanks and # . : ' / ? ( ) , - ; @ \\ "
                        "*)");
                    break;
                }
            }
        }
    }

    void bonus_lives() {
        if (l_.bonus_lives < 0)
            add("the bonus lives are " + std::to_string(l_.bonus_lives) + "; a level can only add lives");
    }

    // Open cells outside rows 5..24 that nobody can get to: harmless in play,
    // but those rows are the wall filler seen at the edge of the view.
    void closed_rows() {
        const Reach reach = open_reach(l_);
        for (int row = 0; row < MAP_ROWS; ++row) {
            if (row >= FIRST_OPEN_ROW && row <= LAST_OPEN_ROW) continue;
            for (int col = FIRST_COLUMN; col <= LAST_COLUMN; ++col)
                // What the player's turn counts as open: every code but a wall.
                if (open_for_turning(l_.at(col, row)) &&
                    !reach.cell[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)])
                    add("code " + std::to_string(l_.at(col, row)) +
                            " is open, but the player and the enemies must keep to rows 5..24: the view reads five "
                            "rows above and six below them",
                        row, col);
        }
    }

    // The start, home and gate cells of the playfield, in the game's reading
    // order: the last one of each is the one the game uses.
    void find_cells() {
        struct Kind {
            bool (*is)(int);
            const char* none;
            const char* again;
            int* col;
            int* row;
        };
        const Kind kinds[] = {
            {is_start,
             number_ == 1 ? nullptr  // the game's own rule refuses it
                          : "no start cell (codes -1..-4): the player plays on from where the last level left it",
             "another start cell; the player starts at the last one", &start_col_, &start_row_},
            {is_home,
             "no home of the enemies (code 2 or -8): they come out of the last level's home, or the cell (5, 5) "
             "before any",
             "another home of the enemies; they use the last one", &home_col_, &home_row_},
            {[](int c) { return c == code::GATE_CLOSED; }, nullptr, "another gate; only the last one opens", &gate_col_,
             &gate_row_},
        };
        for (const Kind& k : kinds) {
            for (int row = 0; row < MAP_ROWS; ++row)
                for (int col = FIRST_COLUMN; col <= LAST_COLUMN; ++col) {
                    if (!k.is(l_.at(col, row))) continue;
                    if (*k.col >= 0) add(k.again, row, col);
                    *k.col = col;
                    *k.row = row;
                }
            if (*k.col < 0 && k.none != nullptr) add(k.none);
        }
    }

    void doors() {
        for (int row = 0; row < MAP_ROWS; ++row) {
            for (int col = FIRST_COLUMN; col <= LAST_COLUMN; ++col) {
                const int c = l_.at(col, row);
                const int right = l_.at(wrap_column(col + 1), row);
                const int left = l_.at(wrap_column(col - 1), row);
                // Each door is looked at from its left half.
                if (c == code::DOOR_OPEN_FROM_LEFT || c == code::DOOR_CLOSED_LEFT_HALF) {
                    const int partner =
                        c == code::DOOR_OPEN_FROM_LEFT ? code::DOOR_CLOSED_RIGHT_HALF : code::DOOR_OPEN_FROM_RIGHT;
                    if (right != partner) {
                        add("a door's left half (" + std::to_string(c) + ") needs its right half (" +
                                std::to_string(partner) + ") beside it",
                            row, col);
                        continue;
                    }
                    door_corridor(col, row);
                } else if (c == code::DOOR_CLOSED_RIGHT_HALF || c == code::DOOR_OPEN_FROM_RIGHT) {
                    const int partner =
                        c == code::DOOR_CLOSED_RIGHT_HALF ? code::DOOR_OPEN_FROM_LEFT : code::DOOR_CLOSED_LEFT_HALF;
                    if (left != partner)
                        add("a door's right half (" + std::to_string(c) + ") needs its left half (" +
                                std::to_string(partner) + ") beside it",
                            row, col);
                }
            }
        }
    }

    // A door turns over on the player's way along a row: walls above and
    // below it, floor on both sides where the crossing starts and ends.
    void door_corridor(int col, int row) {
        for (int c : {col, wrap_column(col + 1)})
            for (int r : {row - 1, row + 1})
                if (r < 0 || r >= MAP_ROWS || !is_wall(l_.at(c, r))) {
                    add("a door belongs in a horizontal corridor: the cells above and below it must be walls", row,
                        col);
                    return;
                }
        if (!plain_floor(l_.at(wrap_column(col - 1), row)) || !plain_floor(l_.at(wrap_column(col + 2), row)))
            add("a door needs open floor on both sides, where its crossing starts and ends", row, col);
    }

    // Enemies leave home in a random open direction; a standing one only
    // ever finds openings above or below it, such as a gate that opens.
    void home_exit() {
        if (home_col_ < 0 || l_.chasers + l_.roamers <= 0) return;
        const int c = home_col_, r = home_row_;
        auto open = [&](int col, int row) { return row >= 0 && row < MAP_ROWS && open_for_actors(l_.at(col, row)); };
        if (open(c - 1, r) || open(c + 1, r) || open(c, r - 1) || open(c, r + 1)) return;
        auto gate = [&](int row) { return row >= 0 && row < MAP_ROWS && l_.at(c, row) == code::GATE_CLOSED; };
        if (gate(r - 1) || gate(r + 1)) return;
        add("the enemies cannot leave their home: it needs an open neighbour, or a gate above or below it", r, c);
    }

    void reachable_items() {
        if (start_col_ < 0) return;
        const Reach reach = player_reach(l_, start_col_, start_row_, ReachRules::player);
        const Reach both_ways = player_reach(l_, start_col_, start_row_, ReachRules::two_way);
        for (int row = 0; row < MAP_ROWS; ++row) {
            for (int col = 0; col < FILE_COLUMNS; ++col) {
                if (!counts_as_item(l_.at(col, row)) || reach.takes(col, row)) continue;
                std::string what =
                    l_.at(col, row) == code::HOME_WITH_ITEM ? "the item in the enemies' home" : "the item";
                if (col == LEFT_COPY_COLUMN || col == RIGHT_COPY_COLUMN) {
                    const bool left = col == LEFT_COPY_COLUMN;
                    add("the copy of " + what + " in column " + std::to_string(left ? LAST_COLUMN : FIRST_COLUMN) +
                            " counts as an item of its own, and the player takes it only by crossing the seam " +
                            (left ? "leftwards" : "rightwards") + " in this row, which it cannot",
                        row, col);
                } else if (both_ways.takes(col, row)) {
                    add(what + " can be reached only through a door or an arrow the wrong way", row, col);
                } else {
                    add(what + " cannot be reached from the start", row, col);
                }
            }
        }
    }

    const LevelRecord& l_;
    int number_;
    std::vector<LevelProblem> problems_;
    int start_col_ = -1, start_row_ = -1;
    int home_col_ = -1, home_row_ = -1;
    int gate_col_ = -1, gate_row_ = -1;
};

}  // namespace

std::vector<LevelProblem> check_level(const LevelRecord& level, int number) { return LevelCheck(level, number).run(); }

std::string report_line(const std::string& path, const LevelProblem& p) {
    return path + ": " + describe(p) + (p.brief.empty() ? "" : " (the game refuses the level)");
}

std::vector<LevelProblem> check_level_file(const std::string& bytes, const std::string& name) {
    std::vector<LevelProblem> problems;
    const LevelFile file = read_level_file(bytes, name, problems);
    for (std::size_t i = 0; i < file.levels.size(); ++i) {
        if (!file.levels[i].readable) continue;
        for (LevelProblem& p : check_level(file.levels[i].record, static_cast<int>(i) + 1)) problems.push_back(p);
    }
    return problems;
}

}  // namespace vorpel::levels
