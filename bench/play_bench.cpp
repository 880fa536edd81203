// Whole frames of real play on the game's own levels: the simulation and the
// composition of the picture, on the headless side (virtual time, so the
// pacing wait costs nothing). A player that changes its wish now and then
// roams the maze, dies, eats and clears levels as a player would.

#include <benchmark/benchmark.h>

#include "runner/session.h"

namespace vorpel {
namespace {

class Play {
public:
    Play() : session_(WorkFolder::scratch(std::string(VORPEL_SOURCE_DIR) + "/data", {"default.pcx", "default.txt"})) {
        // Every waiting point finds a key: Enter answers the prompts, and
        // now and then an arrow changes the wish.
        HeadlessPlatform& platform = session_.platform();
        platform.on_idle = [this, &platform] {
            static const Key ARROWS[] = {Key::up, Key::left, Key::right, Key::down};
            lcg_ = lcg_ * 1103515245u + 12345u;
            if ((lcg_ >> 16) % 12 == 0)
                platform.press(ARROWS[(lcg_ >> 20) % 4]);
            else
                platform.press(Key::enter);
        };
        session_.start_up(1.0);
        start_game();
    }

    // Runs entries until one more frame has been played; a game over starts
    // the next game.
    void frame() {
        while (!session_.play_frame()) start_game();
    }

private:
    void start_game() {
        session_.state().menu_choice = 1;
        session_.state().level_file = "default.txt";
        session_.set_next(Entry::start_game);
    }

    Session session_;
    uint32_t lcg_ = 1;
};

void BM_PlayFrame(benchmark::State& state) {
    Play play;
    for (int i = 0; i < 50; ++i) play.frame();  // past the first frame's prompt
    for (auto _ : state) play.frame();
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);

void BM_Game10000Frames(benchmark::State& state) {
    for (auto _ : state) {
        Play play;
        for (int i = 0; i < 10000; ++i) play.frame();
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(10000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Game10000Frames)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace vorpel
