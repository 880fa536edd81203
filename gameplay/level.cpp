/*
 * Reads one level record into play and keeps its gate flipping. LevelReading reads the whole
 * record through guarded reads that turn any reader error into a refusal naming the level;
 * load_level then judges the record with playability_problems against the player position and home
 * the previous level left, and writes the maze and level values only once nothing is wrong.
 * tick_gate relies on the gate_col and gate_row that load_level sets.
 */
#include "gameplay/level.h"

#include "assets/builtin_tables.h"
#include "gameplay/level_rules.h"
#include "gameplay/maze_cells.h"
#include "runtime/game_error.h"

namespace vorpel {

namespace {
class LevelReading {
public:
    LevelReading(ValueReader& in, int level) : in_(in), level_(level) {}

    // The whole record, before any of it is judged.
    LevelRecord record() {
        LevelRecord l;
        l.title = text();
        l.subtitle = text();
        l.bonus_lives = number("LIVES");
        l.chasers = number("CHASERS");
        l.roamers = number("ROAMERS");
        l.power_frames = number("POWER");
        for (int row = 0; row < MAP_ROWS; ++row)
            for (int col = 0; col < FILE_COLUMNS; ++col) l.at(col, row) = number("ROW " + std::to_string(row));
        return l;
    }

    // Refused on reading rather than failing later in play: see docs/choices.md.
    [[noreturn]] void refuse(const std::string& problem, const std::string& detail) {
        // The headline is cut to 32 characters; the full detail goes with the file name into the
        // second text.
        const std::string message = "LEVEL " + std::to_string(level_) + ": " + problem;
        reject_file(ErrorNumber::type_mismatch, message.substr(0, 32), "\"" + in_.name() + "\" " + detail);
    }

private:
    template <class F>
    auto guarded(F read, const std::string& where = {}) -> decltype(read()) {
        try {
            return read();
        } catch (const GameError& e) {
            // Running out of input gets its own wording; every other reader error counts as a bad
            // number, labelled with the field when one is given. Both calls never return.
            if (e.number() == ErrorNumber::input_past_end_of_file) refuse("FILE ENDS EARLY", at_line(e.detail()));
            refuse(where.empty() ? "BAD NUMBER" : where + " NOT A NUMBER", at_line(e.detail()));
        }
    }
    std::string at_line(const std::string& detail) const {
        // Reports the reader's current line, which is the line where the failing read stopped.
        return "line " + std::to_string(in_.line()) + ": level " + std::to_string(level_) + ": " + detail;
    }
    std::string text() {
        return guarded([&] { return in_.read_text(); });
    }
    int number(const std::string& where) {
        return guarded([&] { return in_.read_int16(); }, where);
    }

    ValueReader& in_;
    int level_;
};
}  // namespace

void load_level(ValueReader& level_file, int number, PlayState& s, bool game_begins) {
    LevelReading in(level_file, number);
    const LevelRecord l = in.record();
    // A level without a start or a home plays on with what the last one left.
    Arrival arrival;
    arrival.game_begins = game_begins;
    // Only a level that follows another passes the current player position, so a level without a
    // start can inherit it.
    if (!game_begins) arrival.player = Arrival::Point{s.player_x.value(), s.player_y.value()};
    arrival.home = Arrival::Point{s.enemy_home_x.value(), s.enemy_home_y.value()};
    const std::vector<LevelProblem> problems = playability_problems(l, number, arrival);
    if (!problems.empty()) {
        // Three problems, for example, report the first one with "(and 2 more problems)".
        const std::size_t more = problems.size() - 1;
        in.refuse(problems.front().brief,
                  describe(problems.front()) + (more == 0 ? ""
                                                          : " (and " + std::to_string(more) +
                                                                (more == 1 ? " more problem)" : " more problems)")));
    }

    s.level_title = l.title;
    s.level_subtitle = l.subtitle;
    s.level_bonus_lives = l.bonus_lives;
    s.power_duration = l.power_frames;
    s.roamer_count = l.roamers;
    for (int row = 0; row < MAP_ROWS; ++row) {
        for (int col = 0; col < FILE_COLUMNS; ++col) {
            const int c = l.at(col, row);
            s.maze[col][row] = c;
            // items_left is added to here, not set, so it keeps whatever count it held before this
            // call.
            if (counts_as_item(c)) s.items_left += 1;
            if (is_home(c)) {
                // The home is stored in the actor frame: column 6, row 8 gives (16, 48).
                s.enemy_home_x = 16 * col - 80;
                s.enemy_home_y = 16 * row - 80;
            }
            // The home's item lies on the floor like any other from now on.
            if (c == code::HOME_WITH_ITEM) s.maze[col][row] = code::ITEM;
            // A later start cell overwrites an earlier one, so the last in reading order wins.
            if (is_start(c)) {
                // START_LEFT, START_UP, START_DOWN, START_RIGHT are the
                // direction tables' left, up, down, right.
                s.player_x = 16 * col - 24;
                s.player_y = 16 * row - 24;
                // The speed is 4 pixels per frame along the start cell's direction.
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
    // Zero chasers gives -1, so the loops over chasers run no times.
    s.last_chaser = l.chasers - 1;
}

void tick_gate(PlayState& s) {
    s.gate_ticks += 1;
    // The count runs 1 to 76, so the gate flips on every 76th call.
    if (s.gate_ticks > 75) {
        s.gate_ticks = 0;
        // gate_next is indexed from GATE_OPEN, so this cell must hold a gate code.
        auto flip = [](Int16& gate) { gate = gate_next[gate - code::GATE_OPEN]; };
        flip(s.maze[s.gate_col][s.gate_row]);
        // The copy at the seam flips with it.
        if (s.gate_col == LAST_COLUMN) flip(s.maze[LEFT_COPY_COLUMN][s.gate_row]);
        if (s.gate_col == FIRST_COLUMN) flip(s.maze[RIGHT_COPY_COLUMN][s.gate_row]);
    }
}

}  // namespace vorpel
