// Whole frames of real play on the game's own levels: the simulation and the
// composition of the picture, on the headless side (virtual time, so the
// pacing wait costs nothing). A player that changes its wish now and then
// roams the maze, dies, eats and clears levels as a player would.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "display/headless/headless_platform.h"
#include "display/headless/script.h"
#include "shell/game.h"
#include "shell/main_flow.h"
#include "shell/startup.h"

namespace vorpel {
namespace {

namespace fs = std::filesystem;

class Play {
public:
    Play() {
        dir_ = fs::temp_directory_path() / ("vorpel_bench_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        for (const char* f : {"default.pcx", "default.txt"})
            fs::copy_file(fs::path(VORPEL_SOURCE_DIR) / "data" / f, dir_ / f, fs::copy_options::overwrite_existing);
        old_ = fs::current_path();
        fs::current_path(dir_);
        // Every waiting point finds a key: Enter answers the prompts, and
        // now and then an arrow changes the wish.
        platform_.on_idle = [this] {
            static const char* const ARROWS[] = {"UP", "LEFT", "RIGHT", "DOWN"};
            lcg_ = lcg_ * 1103515245u + 12345u;
            if ((lcg_ >> 16) % 12 == 0)
                platform_.press(raw_key_of_name(ARROWS[(lcg_ >> 20) % 4]));
            else
                platform_.press("\r");
        };
        start_up(game_, StartOptions{1.0});
        game_.state.menu_choice = 1;
        game_.state.level_file = "default.txt";
        entry_ = Entry::start_game;
    }
    ~Play() {
        fs::current_path(old_);
        fs::remove_all(dir_);
    }

    // Runs entries until one more frame has been played.
    void frame() {
        for (;;) {
            const Entry e = entry_;
            entry_ = run_entry(game_, e);
            if (entry_ == Entry::main_menu) {  // a game over: start the next game
                game_.state.menu_choice = 1;
                game_.state.level_file = "default.txt";
                entry_ = Entry::start_game;
            }
            if (e == Entry::run_frame) return;
        }
    }

private:
    fs::path dir_, old_;
    HeadlessPlatform platform_;
    Machine machine_{platform_};
    Game game_{machine_};
    Entry entry_;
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
