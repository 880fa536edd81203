// The window's present path: the shown page through the palette into a
// texture, the whole-multiple enlargement and the 4:3 stretch. Measured with
// SDL's dummy video driver and its software renderer, which does on the CPU
// what a desktop does on its graphics card: an upper bound.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "desktop/sdl/sharp_scaler.h"
#include "machine/platform.h"
#include "video/page_colours.h"
#include "video/screen.h"

#ifdef VORPEL_BENCH_SDL
#include "desktop/sdl/sdl_platform.h"
#endif

namespace vorpel {
namespace {

PagePixels busy_page() {
    PagePixels page{};
    for (std::size_t i = 0; i < page.size(); ++i) page[i] = static_cast<uint8_t>((i * 7 + i / 320) & 15);
    return page;
}

Palette startup_palette() { return {0, 1, 2, 0, 4, 5, 2, 7, 8, 8, 10, 7, 12, 8, 14, 8}; }

void BM_PageToArgb(benchmark::State& state) {
    const PagePixels page = busy_page();
    const Palette palette = startup_palette();
    std::vector<uint32_t> out(page.size());
    for (auto _ : state) {
        page_to_rgb(page, palette, out.data(), 0xFF000000u);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_PageToArgb);

#ifdef VORPEL_BENCH_SDL

// The window of the game, on SDL's dummy driver unless a real one is chosen
// from outside (SDL_VIDEODRIVER=x11 with a DISPLAY); nullptr when none opens.
std::unique_ptr<SdlPlatform> bench_window(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::string error;
    auto platform = SdlPlatform::create(error);
    if (!platform) state.SkipWithError(error.c_str());
    return platform;
}

void BM_SdlShow(benchmark::State& state) {
    auto platform = bench_window(state);
    if (!platform) return;
    PagePixels page = busy_page();
    const Palette palette = startup_palette();
    for (auto _ : state) {
        page[0] = static_cast<uint8_t>(state.iterations() & 15);
        platform->show(page, palette);
    }
}
BENCHMARK(BM_SdlShow)->Unit(benchmark::kMicrosecond);

// How late a waiting point wakes after its clock tick begins. Reported as
// counters (microseconds); the time per iteration is one tick's wait.
void BM_WakeLatency(benchmark::State& state) {
    auto platform = bench_window(state);
    if (!platform) return;
    std::vector<int64_t> late;
    for (auto _ : state) {
        const int32_t tick = platform->clock_ticks();
        while (platform->clock_ticks() == tick) platform->idle(Pace::tick);
        const int64_t now = platform->micros_of_day();
        const int64_t next = platform->clock_ticks();
        const int64_t boundary = (next * int64_t{65536} * 1000000 + 1193181) / 1193182;
        late.push_back(now - boundary);
    }
    std::sort(late.begin(), late.end());
    auto at = [&](double q) {
        return static_cast<double>(late[static_cast<std::size_t>(q * static_cast<double>(late.size() - 1))]);
    };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = static_cast<double>(late.back());
}
BENCHMARK(BM_WakeLatency)->Iterations(200)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace vorpel

namespace vorpel {
namespace {

// The window's enlargement alone, for a 1280 x 960 window (scale 4 of a
// 1920 x 1080 desktop) and a full-HD full screen.
void BM_SharpScale(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    SharpScaler scaler;
    scaler.configure(w, h);
    std::vector<uint32_t> picture(320 * 200);
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = 0xFF000000u | RGBI_COLOURS[(i * 7 + i / 320) & 15];
    std::vector<uint32_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (auto _ : state) {
        scaler.scale(picture.data(), out.data(), w);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_SharpScale)->Args({1280, 960})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorpel
