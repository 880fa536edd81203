// The golden replay: the committed recording played under a fixed seed from
// the idle menu, with the state at the end of each block written as text and
// compared with tests/golden/demo_replay.txt. Any change in how the game
// plays shows as a difference there. After a change that is meant to alter
// play, VORPEL_UPDATE_GOLDEN=1 writes the file anew; review its diff.

#include <gtest/gtest.h>

#include "file_bytes.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runner/session.h"
#include "scratch_folder.h"

namespace vorpel {
namespace {

namespace fs = std::filesystem;

const fs::path GOLDEN = fs::path(VORPEL_SOURCE_DIR) / "tests" / "golden" / "demo_replay.txt";
constexpr double SEED = 7.0;

template <class T>
std::string row(const T& table) {
    std::string out;
    for (const auto& v : table) {
        out += ' ';
        out += std::to_string(static_cast<int>(v));
    }
    return out;
}

// FNV-1a over every cell of the maze, column by column.
uint32_t maze_hash(const MazeGrid& maze) {
    uint32_t h = 2166136261u;
    for (const auto& col : maze)
        for (const Int16& v : col) {
            const auto u = static_cast<uint16_t>(v.value());
            for (int byte : {u & 0xFF, u >> 8}) h = (h ^ static_cast<uint32_t>(byte)) * 16777619u;
        }
    return h;
}

std::string block_end(int block, const GameState& s) {
    std::ostringstream out;
    char hash[16];
    std::snprintf(hash, sizeof hash, "%08x", maze_hash(s.maze));
    out << "block " << block << "\n"
        << "score " << s.score << " lives " << s.lives << " level_index " << s.level_index << " items_left "
        << s.items_left << "\n"
        << "player " << s.player_x << " " << s.player_y << " facing " << s.player_dx << " " << s.player_dy << " wish "
        << s.want_dx << " " << s.want_dy << "\n"
        << "actor_x" << row(s.actor_x) << "\n"
        << "actor_y" << row(s.actor_y) << "\n"
        << "actor_dx" << row(s.actor_dx) << "\n"
        << "actor_dy" << row(s.actor_dy) << "\n"
        << "actor_wrap" << row(s.actor_wrap) << "\n"
        << "eaten_timer" << row(s.eaten_timer) << "\n"
        << "power " << s.enemy_danger << " " << s.chaser_speed << " " << s.wander_range << " " << s.chaser_look << " "
        << s.power_frames << "\n"
        << "gate " << s.gate_col << " " << s.gate_row << " " << s.gate_ticks << " " << s.gate_saved << "\n"
        << "door " << s.door_phase << " " << s.door_col << " " << s.door_row << "\n"
        << "maze " << hash << "\n";
    return out.str();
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
            text += block_end(++block, session.state());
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
