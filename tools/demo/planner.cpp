#include "tools/demo/planner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>
#include <stdexcept>

#include "gameplay/player.h"
#include "runtime/file_io.h"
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
        FileFailure failure;
        if (!replace_file_atomically((dir / "demo.txt").string(), format_recording(std::vector<int>(1800, 0)), failure))
            throw std::runtime_error(failure.message());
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
            if (on_cell(s) && s.player_life) move = choose(move);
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
            if (outcomes_[w].lives_lost < outcomes_[static_cast<std::size_t>(best)].lives_lost)
                best = static_cast<int>(w);
        return best;
    }

    // What holding `move` for up to `frames` frames is worth in one world:
    // taking things and exploring count for it, coming near a chaser counts
    // against it, and a death or a cleared level outweighs everything.
    struct Segment {
        double value = 0.0;
        bool ended = false;  // a death or the level's end: nothing follows
    };
    Segment hold(World& world, int move, int frames, int age) {
        GameState& s = world.state();
        Segment seg;
        const int start_score = s.score, start_items = s.items_left;
        frames = std::min(frames, 299 - s.demo_step.value());  // never the block's last frame: it reads the file
        Outcome o;
        for (int f = 0; f < frames; ++f) {
            if (world.next() != Entry::run_frame) {
                seg.ended = true;
                break;
            }
            s.demo_moves[s.demo_step] = move;
            const bool was_power = s.chaser_speed == 2;
            const int phase = s.door_phase;
            world.frame(o);
            // The touch itself, not the end of the death animation 26 frames on.
            if (!s.player_life || o.lives_lost > 0) {
                // Sooner is worse: a late death may still be escaped later.
                seg.value -= 10000.0 * (1.0 - 0.4 * (age + f) / options_.horizon);
                seg.ended = true;
                return seg;
            }
            if (s.items_left == 0 || (world.next() == Entry::start_level && s.demo_step != 0)) {
                seg.value -= 100000.0;
                seg.ended = true;
                return seg;
            }
            if (!was_power && s.chaser_speed == 2) seg.value += 40.0;
            if (phase == 0 && s.door_phase != 0) seg.value += 25.0;
            // Within 64 pixels a chaser starts to hunt the player.
            const float near = nearest_chaser(s);
            if (near < 64.0f) seg.value -= (64.0 - near) * (64.0 - near) * 0.02;
            const int key = cell_key(s);
            if (!visited_.count(key) && !fresh_.count(key)) {
                fresh_.insert(key);
                seg.value += 3.0;
            }
        }
        seg.value += (s.score.value() - start_score) * 2.0 + (start_items - s.items_left.value()) * 4.0;
        return seg;
    }

    // The moves worth trying where the player stands: those it can take at
    // once, and the one it holds.
    std::vector<int> candidates(World& world, int current) {
        std::vector<int> moves;
        GameState& s = world.state();
        for (int move : MOVES) {
            const GameState keep = s;
            s.want_dx = move / 10;
            s.want_dy = (1 - std::abs(move / 40)) * move;
            const bool fits = probe_turn(s) == 2;
            s = keep;
            if (fits || move == current) moves.push_back(move);
        }
        if (moves.empty()) moves.assign(std::begin(MOVES), std::end(MOVES));
        return moves;
    }

    // Two steps of look-ahead: the first move for a while, then the best
    // second move common to all worlds.
    int choose(int current) {
        const int first_frames = options_.horizon / 2;
        const int second_frames = options_.horizon - first_frames;
        double best_value = -std::numeric_limits<double>::infinity();
        int best = current;
        World& lead = *worlds_[static_cast<std::size_t>(lead_world())];
        for (int move : candidates(lead, current)) {
            double total = 0.0;
            std::vector<World::Snapshot> after_first(worlds_.size());
            std::vector<bool> alive(worlds_.size(), false);
            std::vector<World::Snapshot> start(worlds_.size());
            std::set<int> fresh_after_first;
            for (std::size_t w = 0; w < worlds_.size(); ++w) {
                World& world = *worlds_[w];
                if (world.next() != Entry::run_frame) continue;
                start[w] = world.save();
                fresh_.clear();
                const Segment seg = hold(world, move, first_frames, 0);
                total += seg.value;
                if (!seg.ended) {
                    alive[w] = true;
                    after_first[w] = world.save();
                }
                for (int k : fresh_) fresh_after_first.insert(k);
                world.restore(start[w]);
            }
            double best_second = 0.0;
            bool any = false;
            for (int second : MOVES) {
                double sum = 0.0;
                for (std::size_t w = 0; w < worlds_.size(); ++w) {
                    if (!alive[w]) continue;
                    World& world = *worlds_[w];
                    world.restore(after_first[w]);
                    fresh_ = fresh_after_first;
                    sum += hold(world, second, second_frames, first_frames).value;
                    world.restore(start[w]);
                }
                if (!any || sum > best_second) best_second = sum;
                any = true;
            }
            total += best_second;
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
    std::set<int> fresh_;  // cells first reached in the look-ahead being valued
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
