#pragma once
// The game's one random generator: uniform in [0, 1), seeded once at start-up
// from the clock (or by the runner's --seed), so that a seed replays a game.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorpel {

void seed_random(double seed);
float random_unit();

// The generator's whole state, so that a tool can play the same game on
// from one point several times.
struct RandomState {
    uint64_t state = 0;
    uint64_t inc = 0;
};
RandomState save_random();
void restore_random(const RandomState& saved);

// For tests: while one lives, random_unit() returns these values in turn
// (and then 0) instead of drawing from the generator.
class ScriptedRandom {
public:
    explicit ScriptedRandom(std::vector<float> values);
    ~ScriptedRandom();
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;
    // How many values were drawn.
    std::size_t used() const;
};

}  // namespace vorpel
