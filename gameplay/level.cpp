#include "gameplay/level.h"

#include "assets/builtin_tables.h"
#include "runtime/game_error.h"

namespace vorpel {

bool valid_level_code(int code) {
    return code == -8 || code == -6 || code == -5 || (code >= -4 && code <= 64) || code == 98 || code == 99;
}

namespace {
// The intro screen centres a title on x = 162 inside the view, which holds
// 26 glyphs at most.
constexpr std::size_t MAX_TITLE = 26;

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

void load_level(ValueReader& level_file, GameState& s) {
    LevelReading in(level_file, s.level_index + 1);
    s.level_title = in.text("the title");
    s.level_subtitle = in.text("the subtitle");
    s.level_bonus_lives = in.number("LIVES");
    const int chasers = in.number("CHASERS");
    const int roamers = in.number("ROAMERS");
    s.power_duration = in.number("POWER");
    // The actor table has 21 entries, chasers first.
    if (chasers < 0 || roamers < 0 || chasers + roamers > 21)
        in.refuse("TOO MANY ACTORS", std::to_string(chasers) + " chasers and " + std::to_string(roamers) + " roamers");
    s.roamer_count = roamers;

    for (int row = 0; row <= 29; ++row) {
        for (int col = 0; col <= 33; ++col) {
            const int code = in.number("ROW " + std::to_string(row));
            if (!valid_level_code(code))
                in.refuse("BAD CELL " + std::to_string(code),
                          "row " + std::to_string(row) + " column " + std::to_string(col) +
                              " holds the unknown cell code " + std::to_string(code));
            s.maze[col][row] = code;
            switch (code) {
                case 98:
                case -6:
                case -5:
                case 99: break;  // door halves stay as they are
                case -8:         // the home of the actors, holding an item
                    s.enemy_home_x = 16 * col - 80;
                    s.enemy_home_y = 16 * row - 80;
                    s.maze[col][row] = 4;
                    s.items_left += 1;
                    break;
                case -1:
                case -2:
                case -3:
                case -4:  // the player's start, facing left, up, down or right
                    s.player_x = 16 * col - 24;
                    s.player_y = 16 * row - 24;
                    s.player_dx = 4 * dir_dx[-code - 1];
                    s.player_dy = 4 * dir_dy[-code - 1];
                    break;
                case 2:
                    s.enemy_home_x = 16 * col - 80;
                    s.enemy_home_y = 16 * row - 80;
                    break;
                case 4:
                case 5:
                case 6:
                case 7:
                case 8: s.items_left += 1; break;
                case 10:
                    if (col > 0 && col < 33) {
                        s.gate_col = col;
                        s.gate_row = row;
                    }
                    break;
                default: break;
            }
        }
    }
    s.last_chaser = chasers - 1;
}

void tick_gate(GameState& s) {
    s.gate_ticks += 1;
    if (s.gate_ticks > 75) {
        s.gate_ticks = 0;
        Int16& gate = s.maze[s.gate_col][s.gate_row];
        gate = gate_next[gate - 9];
        // The copy at the seam flips with it.
        if (s.gate_col == 32) s.maze[0][s.gate_row] = gate_next[s.maze[0][s.gate_row] - 9];
        if (s.gate_col == 1) s.maze[33][s.gate_row] = gate_next[s.maze[33][s.gate_row] - 9];
    }
}

}  // namespace vorpel
