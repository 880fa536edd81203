#pragma once
// The game's random generator: uniform in [0, 1), seeded once at start-up
// from the clock (or by the runner's --seed), so that a seed replays a game.
// Its whole state is a small plain value that each game keeps in its own
// state of play: games side by side draw their own sequences, and a saved
// point of a game carries its sequence along.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorpel {

// PCG32 (O'Neill): small, fast and the same on every platform, which the
// recorded seeds of the tests rely on. The default is the generator's state
// before any seeding.
struct RandomState {
    uint64_t state = 0x853c49e6748fea9bULL;
    uint64_t inc = 0xda3e39cb94b95bdbULL;
    friend bool operator==(const RandomState&, const RandomState&) = default;
};

// The state a seed starts: hundredths of the clock reading, or a whole seed.
RandomState seeded_random(double seed);

// The next value of the sequence, 0 <= r < 1.
float random_unit(RandomState& random);

// For tests: while one lives, the draws from this one state return these
// values in turn (and then 0) instead of coming from the generator. Other
// states, in this test or in another thread, draw as ever.
class ScriptedRandom {
public:
    ScriptedRandom(RandomState& random, std::vector<float> values);
    ~ScriptedRandom();
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;
    // How many values were drawn.
    std::size_t used() const { return next_; }

private:
    friend float random_unit(RandomState& random);
    float draw();

    const RandomState* target_;
    std::vector<float> values_;
    std::size_t next_ = 0;
    ScriptedRandom* outer_;  // the script that was active before this one
};

}  // namespace vorpel
