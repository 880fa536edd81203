// The golden replay: the committed recording played under a fixed seed from
// the idle menu, with the state at the end of each block written as text and
// compared with tests/golden/demo_replay.txt. Any change in how the game
// plays shows as a difference there. After a change that is meant to alter
// play, VORPEL_UPDATE_GOLDEN=1 writes the file anew; review its diff.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "display/headless_platform.h"
#include "shell/main_flow.h"
#include "shell/startup.h"

namespace vorpel {
namespace {

namespace fs = std::filesystem;

const fs::path GOLDEN = fs::path(VORPEL_SOURCE_DIR) / "tests" / "golden" / "demo_replay.txt";
constexpr double SEED = 7.0;

template <class T>
std::string row(const T& table) {
    std::string out;
    for (const auto& v : table) out += " " + std::to_string(static_cast<int>(v));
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

std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::string replay() {
    const fs::path dir = fs::temp_directory_path() / ("vorpel_golden_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const char* f : {"default.pcx", "default.txt", "demo.txt"})
        fs::copy_file(fs::path(VORPEL_SOURCE_DIR) / "data" / f, dir / f, fs::copy_options::overwrite_existing);
    const fs::path old = fs::current_path();
    fs::current_path(dir);
    std::string text;
    {
        HeadlessPlatform platform;
        Machine machine(platform);
        Game game(machine);
        start_up(game, StartOptions{SEED});
        Entry next = Entry::main_menu;
        next = run_entry(game, next);  // the menu, left alone, starts the demo
        int block = 0;
        while (next != Entry::main_menu) {
            const Entry e = next;
            game.state.entry = e;
            next = run_entry(game, e);
            if (e == Entry::run_frame && game.state.demo_step == 0 &&
                (next == Entry::start_level || next == Entry::main_menu))
                text += block_end(++block, game.state);
        }
    }
    fs::current_path(old);
    fs::remove_all(dir);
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
