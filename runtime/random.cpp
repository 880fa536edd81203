#include "runtime/random.h"

#include <cmath>
#include <cstdint>

namespace vorpel {

namespace {
// PCG32 (O'Neill): small, fast and the same on every platform, which the
// recorded seeds of the tests rely on.
struct Pcg32 {
    uint64_t state = 0x853c49e6748fea9bULL;
    uint64_t inc = 0xda3e39cb94b95bdbULL;

    uint32_t next() {
        uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

    void seed(uint64_t s) {
        state = 0;
        inc = (0x5851f42d4c957f2dULL << 1u) | 1u;
        next();
        state += s;
        next();
    }
};

Pcg32 generator;

struct Script {
    std::vector<float> values;
    std::size_t next = 0;
};
Script* scripted = nullptr;
}  // namespace

ScriptedRandom::ScriptedRandom(std::vector<float> values) { scripted = new Script{std::move(values)}; }
ScriptedRandom::~ScriptedRandom() {
    delete scripted;
    scripted = nullptr;
}
std::size_t ScriptedRandom::used() const { return scripted->next; }

RandomState save_random() { return {generator.state, generator.inc}; }
void restore_random(const RandomState& saved) {
    generator.state = saved.state;
    generator.inc = saved.inc;
}

void seed_random(double seed) {
    // Hundredths of the clock reading (or a whole seed) make the 64-bit seed.
    generator.seed(static_cast<uint64_t>(static_cast<int64_t>(std::llround(seed * 100.0))));
}

float random_unit() {
    if (scripted)
        return scripted->next < scripted->values.size() ? scripted->values[scripted->next++] : (++scripted->next, 0.0f);
    // 24 random bits fill a float's mantissa exactly: 0 <= r < 1.
    return static_cast<float>(generator.next() >> 8u) * (1.0f / 16777216.0f);
}

}  // namespace vorpel
