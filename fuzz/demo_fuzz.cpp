// The demo recording over any bytes, block by block as the demo reads it:
// each block is 300 moves of 0, 4, -4, 40 or -40, and a file that ends early
// or holds anything else is refused with a message for the player.

#include "fuzz_target.h"
#include "runner/headless/headless_platform.h"
#include "runtime/game_error.h"
#include "shell/demo.h"

namespace {
// A demo plays six blocks; a few more show that reading on stays sound.
constexpr int MOST_BLOCKS = 8;

bool is_move(int v) { return v == 0 || v == 4 || v == -4 || v == 40 || v == -40; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static vorpel::HeadlessPlatform platform;
    static vorpel::Machine machine(platform);
    vorpel::Game game(machine);
    game.demo_stream.emplace(vorpel::fuzz::bytes_of(data, size), "demo.txt");
    try {
        for (int block = 0; block < MOST_BLOCKS && !game.demo_stream->at_end(); ++block) {
            read_demo_block(game);
            // A block that was taken holds only moves the frame can decode.
            for (int i = 0; i < 300; ++i)
                if (!is_move(game.state.demo_moves[i].value())) __builtin_trap();
        }
    } catch (const vorpel::GameError&) {}
    return 0;
}
