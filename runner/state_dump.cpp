#include "runner/state_dump.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace vorpel {

namespace {
class JsonObject {
public:
    explicit JsonObject(std::ostringstream& out) : out_(out) { out_ << "{\n"; }
    void field(const char* name) {
        out_ << (first_ ? "" : ",\n") << "  \"" << name << "\": ";
        first_ = false;
    }
    void number(const char* name, int v) {
        field(name);
        out_ << v;
    }
    void real(const char* name, float v) {
        field(name);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
        out_ << (std::isfinite(v) ? buf : "null");
    }
    void text(const char* name, const std::string& s) {
        field(name);
        out_ << '"';
        for (unsigned char c : s) {
            if (c == '"' || c == '\\')
                out_ << '\\' << c;
            else if (c < 32 || c >= 127) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out_ << buf;
            } else
                out_ << c;
        }
        out_ << '"';
    }
    template <class T>
    void array(const char* name, const T& table) {
        field(name);
        out_ << '[';
        bool first = true;
        for (const auto& v : table) {
            out_ << (first ? "" : ",") << static_cast<int>(v);
            first = false;
        }
        out_ << ']';
    }
    void maze(const MazeGrid& grid) {
        field("maze");
        out_ << "[\n";
        for (int col = 0; col < grid.size(); ++col) {
            out_ << "    [";
            for (int row = 0; row < grid[col].size(); ++row)
                out_ << (row ? "," : "") << static_cast<int>(grid[col][row]);
            out_ << (col + 1 < grid.size() ? "],\n" : "]\n");
        }
        out_ << "  ]";
    }
    void close() { out_ << "\n}\n"; }

private:
    std::ostringstream& out_;
    bool first_ = true;
};
}  // namespace

std::string dump_state_json(const Game& game) {
    const GameState& s = game.state;
    std::ostringstream out;
    JsonObject j(out);
    j.text("entry", entry_name(s.entry));
    j.array("palette", game.machine.display.palette());
    j.number("menu_choice", s.menu_choice);
    j.number("demo_mode", s.demo_mode);
    j.number("demo_step", s.demo_step);
    j.array("demo_moves", s.demo_moves);
    j.text("level_file", s.level_file);
    j.number("level_count", s.level_count);
    j.number("level_index", s.level_index);
    j.number("score", s.score);
    j.number("shown_score", s.shown_score);
    j.number("lives", s.lives);
    j.text("player_name", s.player_name);
    j.number("items_left", s.items_left);
    j.text("level_title", s.level_title);
    j.text("level_subtitle", s.level_subtitle);
    j.number("level_bonus_lives", s.level_bonus_lives);
    j.number("last_chaser", s.last_chaser);
    j.number("roamer_count", s.roamer_count);
    j.number("power_duration", s.power_duration);
    j.number("player_x", s.player_x);
    j.number("player_y", s.player_y);
    j.number("player_dx", s.player_dx);
    j.number("player_dy", s.player_dy);
    j.number("player_last_x", s.player_last_x);
    j.number("player_last_y", s.player_last_y);
    j.number("want_dx", s.want_dx);
    j.number("want_dy", s.want_dy);
    j.number("push_dx", s.push_dx);
    j.number("push_dy", s.push_dy);
    j.number("push_frames", s.push_frames);
    j.number("enemy_home_x", s.enemy_home_x);
    j.number("enemy_home_y", s.enemy_home_y);
    j.array("actor_x", s.actor_x);
    j.array("actor_y", s.actor_y);
    j.array("actor_dx", s.actor_dx);
    j.array("actor_dy", s.actor_dy);
    j.array("actor_wrap", s.actor_wrap);
    j.array("eaten_timer", s.eaten_timer);
    j.array("eaten_x", s.eaten_x);
    j.array("eaten_y", s.eaten_y);
    j.array("eaten_wrap", s.eaten_wrap);
    j.number("cur_actor", s.cur_actor);
    j.real("enemy_dist2", s.enemy_dist2);
    j.number("enemy_danger", s.enemy_danger);
    j.number("chaser_speed", s.chaser_speed);
    j.number("wander_range", s.wander_range);
    j.number("chaser_look", s.chaser_look);
    j.number("power_frames", s.power_frames);
    j.number("gate_col", s.gate_col);
    j.number("gate_row", s.gate_row);
    j.number("gate_ticks", s.gate_ticks);
    j.number("gate_saved", s.gate_saved);
    j.number("door_phase", s.door_phase);
    j.number("door_col", s.door_col);
    j.number("door_row", s.door_row);
    j.real("frame_clock", s.frame_clock);
    j.real("first_frame", s.first_frame);
    j.real("player_life", s.player_life);
    j.real("death_frame", s.death_frame);
    j.real("anim_frame", s.anim_frame);
    j.maze(s.maze);
    j.close();
    return out.str();
}

}  // namespace vorpel
