#pragma once
// The game's one random generator: uniform in [0, 1), seeded once at start-up
// from the clock (or by the runner's --seed), so that a seed replays a game.

#include <cstddef>
#include <vector>

namespace vorpel {

void seed_random(double seed);
float random_unit();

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
