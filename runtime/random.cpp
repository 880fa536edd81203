#include "runtime/random.h"

#include <cmath>
#include <cstdint>

namespace vorpel {

namespace {
uint32_t next(RandomState& r) {
    const uint64_t old = r.state;
    r.state = old * 6364136223846793005ULL + r.inc;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

// The scripts of this thread's tests, the latest first. Only tests set one:
// a game never looks past the empty list.
thread_local ScriptedRandom* scripts = nullptr;
}  // namespace

RandomState seeded_random(double seed) {
    const auto s = static_cast<uint64_t>(static_cast<int64_t>(std::llround(seed * 100.0)));
    RandomState r{0, (0x5851f42d4c957f2dULL << 1u) | 1u};
    next(r);
    r.state += s;
    next(r);
    return r;
}

float random_unit(RandomState& random) {
    for (ScriptedRandom* s = scripts; s != nullptr; s = s->outer_)
        if (s->target_ == &random) return s->draw();
    // 24 random bits fill a float's mantissa exactly: 0 <= r < 1.
    return static_cast<float>(next(random) >> 8u) * (1.0f / 16777216.0f);
}

ScriptedRandom::ScriptedRandom(RandomState& random, std::vector<float> values)
    : target_(&random), values_(std::move(values)), outer_(scripts) {
    scripts = this;
}

ScriptedRandom::~ScriptedRandom() {
    // Scripts end in the reverse order of their start, as scopes do.
    scripts = outer_;
}

float ScriptedRandom::draw() {
    const float v = next_ < values_.size() ? values_[next_] : 0.0f;
    ++next_;
    return v;
}

}  // namespace vorpel
