// The display's hot paths: presenting, sprites, the play-frame border fill.

#include <benchmark/benchmark.h>

#include "video/backdrop.h"
#include "video/display.h"

namespace vorpel {
namespace {

void BM_CopyPage(benchmark::State& state) {
    Display d;
    d.open_display();
    for (auto _ : state) {
        d.plot(static_cast<int>(state.iterations() % 320), 0, static_cast<int>(state.iterations() % 16));
        d.copy_page(0, 1);
        benchmark::DoNotOptimize(d.page(1).data());
    }
}
BENCHMARK(BM_CopyPage);

void BM_BlitSprite(benchmark::State& state) {
    Display d;
    d.open_display();
    d.set_view(50, 0, 275, 199);
    Sprite s{18, 18, std::vector<uint8_t>(18 * 18, 5)};
    const auto mode = static_cast<BlitMode>(state.range(0));
    for (auto _ : state) {
        d.blit_sprite(100, 80, s, mode);
        benchmark::DoNotOptimize(d.page(0).data());
    }
}
BENCHMARK(BM_BlitSprite)->Arg(BLIT_OR)->Arg(BLIT_AND)->Arg(BLIT_INVERT)->Arg(BLIT_COPY)->Arg(BLIT_XOR);

// The frame loop's border repaint: outline, then the fill of the surround
// (with the view clear as it is in play, so the fill paints the whole surround).
void BM_FrameBorderFill(benchmark::State& state) {
    Display d;
    d.open_display();
    d.set_view(50, 0, 275, 199);
    draw_backdrop(d);
    Sprite s{18, 18, std::vector<uint8_t>(18 * 18, 5)};
    for (auto _ : state) {
        // As in play: the view is cleared, sprites stick out of the play
        // window, then the surround is repainted.
        d.clear_view();
        d.blit_sprite(70, 15, s, BLIT_OR);
        d.blit_sprite(235, 170, s, BLIT_OR);
        d.draw_box(81, 21, 242, 182, 3);
        d.flood_fill(67, 17, 3, 3);
        benchmark::DoNotOptimize(d.page(0).data());
    }
}
BENCHMARK(BM_FrameBorderFill);

}  // namespace
}  // namespace vorpel
