#include "tools/demo/planner.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <set>

#include "gameplay/player.h"
#include "runtime/random.h"
#include "tools/demo/demo_world.h"

namespace vorpel::demo {

namespace fs = std::filesystem;

namespace {
constexpr int MOVES[] = {40, -40, 4, -4};  // right, left, down, up

bool on_cell(const GameState& s) { return (s.player_x + 8) % 16 == 0 && (s.player_y + 8) % 16 == 0; }

int cell_key(const GameState& s) { return floor_div(s.player_x + 32, 16) * 64 + floor_div(s.player_y + 32, 16); }

// The distance from the player to the nearest chaser that can kill it.
float nearest_chaser(const GameState& s) {
    float best = 1e9f;
    if (s.enemy_danger < 0) return best;  // prey cannot hurt
    for (int i = 0; i <= s.last_chaser; ++i) {
        const float dx = static_cast<float>(s.player_x - 56 - s.actor_x[i] - s.actor_wrap[i]);
        const float dy = static_cast<float>(s.player_y - 56 - s.actor_y[i]);
        best = std::min(best, std::sqrt(dx * dx + dy * dy));
    }
    return best;
}

class Planner {
public:
    Planner(const fs::path& dir, const PlanOptions& o) : options_(o) {
        // Every world reads a recording of no moves; the planner writes the
        // moves into each block as it goes.
        std::ofstream(dir / "demo.txt", std::ios::binary) << format_recording(std::vector<int>(1800, 0));
        for (int w = 0; w < o.worlds; ++w) {
            worlds_.push_back(std::make_unique<World>(dir, o.first_seed + w));
            worlds_.back()->start_demo();
            outcomes_.emplace_back();
        }
    }

    std::vector<int> run() {
        std::vector<int> moves;
        int move = 0;
        int block = -1;
        while (moves.size() < 1800) {
            World& lead = *worlds_[static_cast<std::size_t>(lead_world())];
            // Advance every world to its next frame first: level starts and
            // lives run by themselves.
            const GameState& s = lead.state();
            if (s.demo_step == 0 && block != s.level_index) {
                block = s.level_index;
                visited_.clear();
                if (options_.verbose) std::fprintf(stderr, "block %d\n", block);
            }
            if (on_cell(s) || s.player_life == 0.0f) move = choose(move);
            moves.push_back(move);
            for (std::size_t w = 0; w < worlds_.size(); ++w) {
                World& world = *worlds_[w];
                if (world.next() == Entry::main_menu) continue;
                world.state().demo_moves[world.state().demo_step] = move;
                world.frame(outcomes_[w]);
            }
            visited_.insert(cell_key(lead.state()));
        }
        if (options_.verbose) {
            int lost = 0;
            for (const Outcome& o : outcomes_) lost += o.lives_lost;
            std::fprintf(stderr, "planned: %d lives lost in %zu worlds\n", lost, worlds_.size());
        }
        return moves;
    }

private:
    int lead_world() const {
        int best = 0;
        for (std::size_t w = 0; w < worlds_.size(); ++w)
            if (outcomes_[w].lives_lost < outcomes_[static_cast<std::size_t>(best)].lives_lost) best = static_cast<int>(w);
        return best;
    }

    // The value of holding `move` for the horizon in one world.
    double rollout(World& world, int move) {
        GameState& s = world.state();
        const int start_score = s.score, start_items = s.items_left;
        const int frames = std::min(options_.horizon, 300 - s.demo_step.value());
        std::set<int> fresh;
        bool door = false, power = false;
        double value = 0.0;
        Outcome o;
        for (int f = 0; f < frames; ++f) {
            if (world.next() != Entry::run_frame) break;
            s.demo_moves[s.demo_step] = move;
            const bool was_power = s.chaser_speed == 2;
            const int phase = s.door_phase;
            const int lost = o.lives_lost;
            // One frame; deaths and level ends stop the look-ahead.
            world.frame(o);
            if (o.lives_lost > lost) return value - 10000.0 * (1.0 - 0.5 * f / frames);
            if (world.next() == Entry::start_level && s.demo_step != 0) return value - 100000.0;
            if (!was_power && s.chaser_speed == 2) power = true;
            if (phase == 0 && s.door_phase != 0) door = true;
            if (s.items_left == 0) return value - 100000.0;
            const int key = cell_key(s);
            if (!visited_.count(key)) fresh.insert(key);
        }
        value += (s.score.value() - start_score) * 2.0 + (start_items - s.items_left.value()) * 4.0;
        value += static_cast<double>(fresh.size()) * 3.0;
        if (door) value += 25.0;
        if (power) value += 40.0;
        value += std::min(nearest_chaser(s), 96.0f) * 0.5;
        return value;
    }

    int choose(int current) {
        double best_value = -std::numeric_limits<double>::infinity();
        int best = current;
        for (int move : MOVES) {
            double total = 0.0;
            for (auto& world : worlds_) {
                if (world->next() != Entry::run_frame) continue;
                const World::Snapshot snap = world->save();
                total += rollout(*world, move);
                world->restore(snap);
            }
            // Keeping the course wins ties, so the player does not dither.
            if (move == current) total += 1.0;
            if (total > best_value) {
                best_value = total;
                best = move;
            }
        }
        return best;
    }

    PlanOptions options_;
    std::vector<std::unique_ptr<World>> worlds_;
    std::vector<Outcome> outcomes_;
    std::set<int> visited_;
};
}  // namespace

std::string format_recording(const std::vector<int>& moves) {
    std::string out;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        out += std::to_string(moves[i]);
        out += (i + 1) % 20 == 0 ? "\r\n" : ",";
    }
    if (!moves.empty() && moves.size() % 20 != 0) {
        out.back() = '\r';
        out += "\n";
    }
    return out;
}

std::vector<int> plan_recording(const fs::path& dir, const PlanOptions& options) {
    Planner planner(dir, options);
    return planner.run();
}

}  // namespace vorpel::demo
