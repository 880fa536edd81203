#include "gameplay/level_rules.h"

namespace vorpel {

namespace {

bool has_enemies(const LevelRecord& l) { return l.chasers + l.roamers > 0; }

class Rules {
public:
    Rules(const LevelRecord& level, int number, const Arrival& arrival)
        : l_(level), number_(number), arrival_(arrival) {}

    std::vector<LevelProblem> run() {
        titles();
        actors();
        codes_and_seam();
        start_and_home();
        rows_in_view();
        return problems_;
    }

private:
    void add(const std::string& brief, const std::string& text, int row = -1, int col = -1) {
        problems_.push_back({number_, row, col, text, brief});
    }

    void titles() {
        const struct {
            const std::string& text;
            const char* what;
        } lines[] = {{l_.title, "the title"}, {l_.subtitle, "the subtitle"}};
        for (const auto& line : lines)
            if (line.text.size() > MAX_TITLE)
                add("TITLE TOO LONG", std::string(line.what) + " has " + std::to_string(line.text.size()) +
                                          " characters; the intro screen shows at most " + std::to_string(MAX_TITLE));
    }

    // The actor table holds the chasers first, then the roamers.
    void actors() {
        if (l_.chasers < 0)
            add("BAD ACTOR COUNT", "the chaser count is " + std::to_string(l_.chasers) + "; it cannot be negative");
        if (l_.roamers < 0)
            add("BAD ACTOR COUNT", "the roamer count is " + std::to_string(l_.roamers) + "; it cannot be negative");
        if (l_.chasers + l_.roamers > MAX_ACTORS)
            add("TOO MANY ACTORS", std::to_string(l_.chasers) + " chasers and " + std::to_string(l_.roamers) +
                                       " roamers make " + std::to_string(l_.chasers + l_.roamers) +
                                       " enemies; the game holds at most " + std::to_string(MAX_ACTORS));
    }

    void codes_and_seam() {
        for (int row = 0; row < MAP_ROWS; ++row) {
            for (int col = 0; col < FILE_COLUMNS; ++col) {
                const int c = l_.at(col, row);
                if (!valid_level_code(c))
                    add("BAD CELL " + std::to_string(c), std::to_string(c) + " is not a cell code of a level file", row,
                        col);
            }
            // The maze wraps with a period of 32: a look one step past the
            // seam must find the cell on the other side, or the player and
            // the enemies would cross into a wall, or out of one.
            const int copies[2][2] = {{LEFT_COPY_COLUMN, LAST_COLUMN}, {RIGHT_COPY_COLUMN, FIRST_COLUMN}};
            for (const auto& c : copies)
                if (l_.at(c[0], row) != l_.at(c[1], row))
                    add("BAD SEAM ROW " + std::to_string(row),
                        std::to_string(l_.at(c[0], row)) + " should copy column " + std::to_string(c[1]) +
                            ", which holds " + std::to_string(l_.at(c[1], row)),
                        row, c[0]);
        }
    }

    // Without a start cell the player plays on from where the last level
    // left it; a game that began on such a level would have the player stand
    // outside the maze. A level without a home keeps the last one.
    void start_and_home() {
        if (!arrival_.game_begins) return;
        for (int row = 0; row < MAP_ROWS; ++row)
            for (int col = FIRST_COLUMN; col <= LAST_COLUMN; ++col)
                if (is_start(l_.at(col, row))) return;
        add("NO START CELL",
            "the level has no start cell (codes -1..-4), and a game begins on it: the player would stand outside "
            "the maze");
    }

    // The view reads five rows above the player and six below, and the
    // enemies look one cell ahead: whoever stood outside rows 5..24 would
    // make the game read past the maze.
    void rows_in_view() {
        const Reach reach = open_reach(l_, arrival_);
        for (int row = 0; row < MAP_ROWS; ++row) {
            if (row >= FIRST_OPEN_ROW && row <= LAST_OPEN_ROW) continue;
            for (int col = FIRST_COLUMN; col <= LAST_COLUMN; ++col)
                if (reach.cell[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)])
                    add("ROW " + std::to_string(row) + " IS OPEN",
                        "code " + std::to_string(l_.at(col, row)) +
                            " is open and can be reached from where the player or the enemies start, but the player "
                            "and the "
                            "enemies must keep to rows 5..24: the view reads five rows above and six below them",
                        row, col);
        }
    }

    const LevelRecord& l_;
    int number_;
    const Arrival& arrival_;
    std::vector<LevelProblem> problems_;
};

// A cell of the playfield, by column and row.
struct CellSpot {
    int col = 0, row = 0;
};

bool in_rows(const CellSpot& c) { return c.row >= 0 && c.row < MAP_ROWS; }

// The cell of a point of the actor frame that stands on a cell.
CellSpot actor_cell(int x, int y) { return {wrap_column(floor_div(x + 80, 16)), floor_div(y + 80, 16)}; }

// The one or two cells the player's body covers, in the player frame.
std::vector<CellSpot> player_cells(int x, int y) {
    // The body covers x + 24 .. x + 39 and y + 24 .. y + 39.
    std::vector<CellSpot> cells;
    for (int col = floor_div(x + 24, 16); col <= floor_div(x + 39, 16); ++col)
        for (int row = floor_div(y + 24, 16); row <= floor_div(y + 39, 16); ++row)
            cells.push_back({wrap_column(col), row});
    return cells;
}

}  // namespace

std::vector<LevelProblem> playability_problems(const LevelRecord& level, int number, const Arrival& arrival) {
    return Rules(level, number, arrival).run();
}

Reach open_reach(const LevelRecord& level, const Arrival& arrival) {
    Reach reach;
    bool start = false, home = false;
    const auto walk_from = [&](CellSpot c) {
        if (!reach.cell[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.col)])
            add_reach(level, c.col, c.row, ReachRules::anyone, reach);
    };
    for (int row = 0; row < MAP_ROWS; ++row)
        for (int col = FIRST_COLUMN; col <= LAST_COLUMN; ++col) {
            const int c = level.at(col, row);
            start = start || is_start(c);
            home = home || is_home(c);
            if (is_start(c) || (is_home(c) && has_enemies(level))) walk_from({col, row});
        }
    // Whoever stands inside a wall walks out of it into any open cell beside.
    if (!start && arrival.player)
        for (const CellSpot& c : player_cells(arrival.player->x, arrival.player->y))
            if (in_rows(c)) walk_from(c);
    if (!home && has_enemies(level) && arrival.home) {
        const CellSpot c = actor_cell(arrival.home->x, arrival.home->y);
        if (in_rows(c)) walk_from(c);
    }
    return reach;
}

}  // namespace vorpel
