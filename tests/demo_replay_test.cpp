// The golden replay: the committed recording played under a fixed seed from
// the idle menu, with the whole state at the end of each block written as
// text and compared with tests/golden/demo_replay.txt. Any change in how the
// game plays shows as a difference there. After a change that is meant to alter
// play, VORPEL_UPDATE_GOLDEN=1 writes the file anew; review its diff.

#include <gtest/gtest.h>

#include "file_bytes.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "gameplay/state_checksum.h"
#include "runner/session.h"
#include "runner/state_dump.h"
#include "scratch_folder.h"

namespace vorpel {
namespace {

namespace fs = std::filesystem;

const fs::path GOLDEN = fs::path(VORPEL_SOURCE_DIR) / "tests" / "golden" / "demo_replay.txt";
constexpr double SEED = 7.0;

// The whole game state, every field for_each_field names, as the runner
// dumps it, and its checksum as a replay records it.
std::string block_end(int block, const Game& game) {
    char checksum[16];
    std::snprintf(checksum, sizeof checksum, "%08x", state_checksum(game.state));
    return "block " + std::to_string(block) + "\nchecksum " + checksum + "\n" + dump_state_json(game);
}

std::string read_file(const fs::path& file) { return testing::file_bytes(file); }

// Plays the demo from the menu's idle timer and writes the state at the end
// of each block: the frame whose block ran out goes on to the next level, or
// back to the menu after the sixth.
std::string replay() {
    const testing::ScratchFolder folder("golden", {"default.pcx", "default.txt", "demo.txt"});
    Session session(WorkFolder::at(folder.path()));
    session.start_up(SEED);
    session.step();  // the menu, left alone, starts the demo
    EXPECT_EQ(session.state().demo_mode, 1);
    std::string text;
    int block = 0;
    while (session.play_frame()) {
        const Entry next = session.next();
        if (session.state().demo_step == 0 && (next == Entry::start_level || next == Entry::main_menu))
            text += block_end(++block, session.game());
    }
    EXPECT_EQ(block, 6);
    EXPECT_EQ(session.state().demo_mode, 0) << "back at the menu";
    return text;
}

TEST(GoldenReplay, TheRecordingPlaysAsItAlwaysHas) {
    const std::string played = replay();
    const char* update = std::getenv("VORPEL_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        std::ofstream(GOLDEN, std::ios::binary) << played;
        GTEST_SKIP() << "wrote " << GOLDEN;
    }
    ASSERT_TRUE(fs::exists(GOLDEN)) << GOLDEN << " is missing: run with VORPEL_UPDATE_GOLDEN=1";
    EXPECT_EQ(read_file(GOLDEN), played);
}

}  // namespace
}  // namespace vorpel
