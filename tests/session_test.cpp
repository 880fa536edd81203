// Games side by side in one process: each keeps its state, its random
// sequence and its folder to itself, so that two games played in turns, a
// step of one and then a step of the other, play exactly as each plays alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "gameplay/state_checksum.h"
#include "runner/session.h"
#include "runner/state_dump.h"

namespace vorpel {
namespace {

namespace fs = std::filesystem;

const fs::path DATA = fs::path(VORPEL_SOURCE_DIR) / "data";

// One attract demo: its game from start-up under a seed, the checksum and
// the entry after every step, and the whole state at its end.
class Demo {
public:
    Demo(const fs::path& folder, double seed) : session_(WorkFolder::at(folder)) {
        session_.on_failure = OnFailure::raise;
        session_.start_up(seed);
        session_.step();  // the menu, left alone, starts the demo
    }
    bool playing() const { return session_.next() != Entry::main_menu && !session_.exit_status(); }
    void step() {
        session_.step();
        trace.push_back(state_checksum(session_.state()));
        trace.push_back(static_cast<uint32_t>(session_.next()));
    }
    std::string end() { return dump_state_json(session_.game()); }

    std::vector<uint32_t> trace;

private:
    Session session_;
};

// The recording with every move turned round: left for right, up for down.
std::string mirrored(const std::string& recording) {
    std::string out, number;
    const auto flush = [&] {
        if (!number.empty()) out += std::to_string(-std::stoi(number));
        number.clear();
    };
    for (char c : recording) {
        if (c == '-' || (c >= '0' && c <= '9')) {
            number += c;
        } else {
            flush();
            out += c;
        }
    }
    flush();
    return out;
}

TEST(SideBySide, TwoGamesPlayedInTurnsPlayAsEachAlone) {
    // Two folders whose recordings differ, played under different seeds.
    const WorkFolder first = WorkFolder::scratch(DATA, {"default.pcx", "default.txt", "demo.txt"});
    const WorkFolder second = WorkFolder::scratch(DATA, {"default.pcx", "default.txt"});
    std::ofstream(second.path() / "demo.txt", std::ios::binary) << mirrored(testing::file_bytes(DATA / "demo.txt"));

    Demo a_alone(first.path(), 7);
    while (a_alone.playing()) a_alone.step();
    Demo b_alone(second.path(), 8);
    while (b_alone.playing()) b_alone.step();
    ASSERT_GT(a_alone.trace.size(), 2000u) << "the demo plays its six blocks";
    ASSERT_NE(a_alone.trace, b_alone.trace) << "the two games differ";

    Demo a(first.path(), 7), b(second.path(), 8);
    while (a.playing() || b.playing()) {
        if (a.playing()) a.step();
        if (b.playing()) b.step();
    }
    EXPECT_EQ(a.trace, a_alone.trace);
    EXPECT_EQ(b.trace, b_alone.trace);
    EXPECT_EQ(a.end(), a_alone.end());
    EXPECT_EQ(b.end(), b_alone.end());
}

}  // namespace
}  // namespace vorpel
