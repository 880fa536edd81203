#include "gameplay/level.h"

#include "assets/builtin_tables.h"
#include "gameplay/maze_cells.h"
#include "runtime/game_error.h"

namespace vorpel {

namespace {
class LevelReading {
public:
    LevelReading(ValueReader& in, int level) : in_(in), level_(level) {}

    template <class F>
    auto guarded(F read, const std::string& where = {}) -> decltype(read()) {
        try {
            return read();
        } catch (const GameError& e) {
            if (e.number() == 62) refuse("FILE ENDS EARLY", e.detail());
            refuse(where.empty() ? "BAD NUMBER" : where + " NOT A NUMBER", e.detail());
        }
    }

    std::string text(const char* what) {
        std::string t = guarded([&] { return in_.read_text(); });
        if (t.size() > MAX_TITLE)
            refuse("TITLE TOO LONG", std::string(what) + " has " + std::to_string(t.size()) + " characters");
        return t;
    }
    int number(const std::string& where) {
        return guarded([&] { return in_.read_int16(); }, where);
    }
    // Refused on reading rather than failing later in play: see docs/choices.md.
    [[noreturn]] void refuse(const std::string& problem, const std::string& detail) {
        const std::string message = "LEVEL " + std::to_string(level_) + ": " + problem;
        reject_file(13, message.substr(0, 32),
                    "\"" + in_.name() + "\" line " + std::to_string(in_.line()) + ": level " + std::to_string(level_) +
                        ": " + detail);
    }

private:
    ValueReader& in_;
    int level_;
};
}  // namespace

void load_level(ValueReader& level_file, int number, PlayState& s) {
    LevelReading in(level_file, number);
    s.level_title = in.text("the title");
    s.level_subtitle = in.text("the subtitle");
    s.level_bonus_lives = in.number("LIVES");
    const int chasers = in.number("CHASERS");
    const int roamers = in.number("ROAMERS");
    s.power_duration = in.number("POWER");
    // The actor table holds the chasers first, then the roamers.
    if (chasers < 0 || roamers < 0 || chasers + roamers > MAX_ACTORS)
        in.refuse("TOO MANY ACTORS", std::to_string(chasers) + " chasers and " + std::to_string(roamers) + " roamers");
    s.roamer_count = roamers;

    for (int row = 0; row < MAP_ROWS; ++row) {
        for (int col = 0; col < FILE_COLUMNS; ++col) {
            const int c = in.number("ROW " + std::to_string(row));
            if (!valid_level_code(c))
                in.refuse("BAD CELL " + std::to_string(c), "row " + std::to_string(row) + " column " +
                                                               std::to_string(col) + " holds the unknown cell code " +
                                                               std::to_string(c));
            s.maze[col][row] = c;
            if (counts_as_item(c)) s.items_left += 1;
            if (is_home(c)) {
                s.enemy_home_x = 16 * col - 80;
                s.enemy_home_y = 16 * row - 80;
            }
            // The home's item lies on the floor like any other from now on.
            if (c == code::HOME_WITH_ITEM) s.maze[col][row] = code::ITEM;
            if (is_start(c)) {
                // START_LEFT, START_UP, START_DOWN, START_RIGHT are the
                // direction tables' left, up, down, right.
                s.player_x = 16 * col - 24;
                s.player_y = 16 * row - 24;
                s.player_dx = 4 * dir_dx[code::START_LEFT - c];
                s.player_dy = 4 * dir_dy[code::START_LEFT - c];
            }
            // The gate is a playfield cell; tick_gate flips its seam copy with it.
            if (c == code::GATE_CLOSED && col >= FIRST_COLUMN && col <= LAST_COLUMN) {
                s.gate_col = col;
                s.gate_row = row;
            }
        }
    }
    s.last_chaser = chasers - 1;
}

void tick_gate(PlayState& s) {
    s.gate_ticks += 1;
    if (s.gate_ticks > 75) {
        s.gate_ticks = 0;
        auto flip = [](Int16& gate) { gate = gate_next[gate - code::GATE_OPEN]; };
        flip(s.maze[s.gate_col][s.gate_row]);
        // The copy at the seam flips with it.
        if (s.gate_col == LAST_COLUMN) flip(s.maze[LEFT_COPY_COLUMN][s.gate_row]);
        if (s.gate_col == FIRST_COLUMN) flip(s.maze[RIGHT_COPY_COLUMN][s.gate_row]);
    }
}

}  // namespace vorpel
