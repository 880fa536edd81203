// The hall of fame survives being killed while it is written. The runner
// plays a game that ends with a new best score and a typed name, and is
// killed with SIGKILL at random moments, most of them around the write. After
// every kill "records.txt" is exactly the old list or exactly the new one, and
// every write that runs through leaves no copy behind, not even those of the
// runs killed before it. VORPEL_KILLS sets the number of kills (300 here;
// scripts/kill_test.sh runs more). It times itself and draws random moments:
// ctest knows it by the label "stress".

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "file_bytes.h"
#include "level_fixture.h"
#include "run_program.h"
#include "runtime/file_io.h"
#include "scratch_folder.h"
#include "text/records_file.h"

namespace vorpel {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using testing::file_bytes;

// The runner in `dir` with the script.
testing::Command runner_in(const fs::path& dir) {
    return {VORPEL_RUNNER, {"--seed", "1", "--script", "script.txt"}, dir};
}

// The copies of records.txt in the folder.
int copies_in(const fs::path& dir) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        long pid = 0;
        if (is_copy_name(entry.path().filename().string(), "records.txt", pid)) ++n;
    }
    return n;
}

// One life against a chaser coming straight at the player: the game is over
// within a few seconds of play, with a score the old list does not reach.
std::string deadly_level() {
    testing::TestLevel l;
    l.bonus_lives = -3;
    l.chasers = 1;
    l.rows = {"################################", "#__R...H########################",
              "################################"};
    return testing::level_file({l});
}

TEST(HallOfFameKill, RecordsTxtIsAlwaysTheOldOrTheNewFile) {
    const char* const asked = std::getenv("VORPEL_KILLS");
    const int kills = asked != nullptr ? std::atoi(asked) : 300;
    ASSERT_GT(kills, 0);
    const testing::ScratchFolder scratch("kill");
    const fs::path& dir = scratch.path();
    fs::copy_file(std::string(VORPEL_SOURCE_DIR) + "/data/default.pcx", dir / "default.pcx");
    std::ofstream(dir / "default.txt", std::ios::binary) << deadly_level();
    std::ofstream(dir / "script.txt") << "wait 2\nkey 1\nwait 32\nkey x\nwait 181\ntype ace\nkey ENTER\nwait 3\n";
    std::string old;
    for (int i = 0; i < 5; ++i) old += record_line(-1, "OLD" + std::to_string(i) + "......");
    const auto put_old = [&] { std::ofstream(dir / "records.txt", std::ios::binary) << old; };

    // Runs through: the new list, and how long a run takes (the quickest of
    // three, so that a slow first start does not stretch every kill).
    long span = 0;
    for (int i = 0; i < 3; ++i) {
        put_old();
        const Clock::time_point began = Clock::now();
        const testing::Ran ran = testing::run_program(runner_in(dir));
        const long took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - began).count();
        ASSERT_EQ(ran.status, 0) << ran.err;
        span = i == 0 ? took : std::min(span, took);
    }
    const std::string fresh = file_bytes(dir / "records.txt");
    ASSERT_EQ(fresh.substr(14, 10), "ACE.......") << fresh;
    ASSERT_NE(fresh, old);

    // Half the kills anywhere in a run, half in its last quarter, where the
    // name is typed and the list written.
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> anywhere(0, span), late(span * 3 / 4, span * 21 / 20);
    int kept_old = 0, became_new = 0, ran_through = 0, left_a_copy = 0;
    // One run killed after `delay` us; false for a torn file.
    const auto kill_after = [&](long delay) {
        put_old();
        testing::Running runner(runner_in(dir));
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        runner.kill(SIGKILL);
        const testing::Ran ran = runner.wait();
        const std::string now = file_bytes(dir / "records.txt");
        if (now == old) {
            ++kept_old;
        } else if (now == fresh) {
            ++became_new;
        } else {
            ADD_FAILURE() << "a torn records.txt: " << now;
            return false;
        }
        if (ran.signal == 0) {
            // The kill came too late: the write ran through, and took every
            // copy that killed runs had left along with its own.
            ++ran_through;
            EXPECT_EQ(ran.status, 0) << ran.err;
            EXPECT_EQ(now, fresh);
            EXPECT_EQ(copies_in(dir), 0);
        } else if (copies_in(dir) > 0) {
            ++left_a_copy;
        }
        return true;
    };
    bool whole = true;
    for (int k = 0; k < kills && whole; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k) + " (seed " + std::to_string(seed) + ")");
        whole = kill_after(k % 2 == 0 ? anywhere(random) : late(random));
    }
    // A busier machine may make every run slower than the quickest of the
    // first three, so that even the late kills all come before the write: go
    // on killing later and later until one comes after it.
    for (long delay = span; whole && became_new == 0 && delay < 60000000; delay = delay * 3 / 2 + 1000) {
        SCOPED_TRACE("a kill after " + std::to_string(delay) + " us");
        whole = kill_after(delay);
    }
    // The last write runs through and leaves nothing behind.
    put_old();
    const testing::Ran last = testing::run_program(runner_in(dir));
    EXPECT_EQ(last.status, 0) << last.err;
    EXPECT_EQ(file_bytes(dir / "records.txt"), fresh);
    EXPECT_EQ(copies_in(dir), 0) << "copies left behind after a write that ran through";

    std::cout << "kills: " << kept_old + became_new << ", records.txt kept the old list " << kept_old
              << " times, became the new one " << became_new - ran_through << " times (and " << ran_through
              << " runs finished first); " << left_a_copy
              << " kills left a copy for the next write to remove; a whole run takes " << span / 1000 << " ms\n";
    EXPECT_GT(kept_old, 0) << "no kill came before the write";
    EXPECT_GT(became_new, 0) << "no kill came after the write";
}

}  // namespace
}  // namespace vorpel
