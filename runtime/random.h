#pragma once
// The game's one random generator: uniform in [0, 1), seeded once at start-up
// from the clock (or by the runner's --seed), so that a seed replays a game.

namespace vorpel {

void seed_random(double seed);
float random_unit();

}  // namespace vorpel
