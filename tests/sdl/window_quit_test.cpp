// The window's quit: the game ends with status 0 and nothing on stderr, on
// SDL's dummy driver and, where Xvfb is installed, on a real X display,
// where SDL's teardown meets the X server. On X a quit right after an event
// is what went wrong: SDL's own wait, woken by an event, sends the window a
// message over a second connection, and a window destroyed before the
// server has it ends the program with an X error (BadWindow) as SDL quits.

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "desktop/sdl/sdl_platform.h"
#include "run_program.h"
#include "scratch_folder.h"

namespace vorpel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Xvfb on a display of its own choosing, for as long as the object lives;
// not running when Xvfb is not installed or does not start.
class Xvfb {
public:
    Xvfb() {
        const char* path = std::getenv("PATH");
        std::stringstream folders(path ? path : "");
        std::string program;
        for (std::string folder; std::getline(folders, folder, ':');) {
            if (!folder.empty() && ::access((fs::path(folder) / "Xvfb").c_str(), X_OK) == 0) {
                program = (fs::path(folder) / "Xvfb").string();
                break;
            }
        }
        if (program.empty()) return;
        // Xvfb writes the display's number to the file once it takes clients.
        const fs::path number = scratch_ / "display";
        server_ = std::make_unique<testing::Running>(testing::Command{
            "/bin/sh",
            {"-c", "exec \"$0\" -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>\"$1\"", program, number.string()},
            {}});
        for (auto waited = 0ms; waited < 10s; waited += 20ms) {
            std::ifstream in(number);
            int n = -1;
            if (in >> n && n >= 0) {
                display_ = ":" + std::to_string(n);
                return;
            }
            std::this_thread::sleep_for(20ms);
        }
    }
    ~Xvfb() {
        if (server_) {
            server_->kill(SIGTERM);  // so that it removes its lock file
            server_->wait();
        }
    }
    // ":N", or empty when there is no server.
    const std::string& display() const { return display_; }

private:
    testing::ScratchFolder scratch_{"xvfb"};
    std::unique_ptr<testing::Running> server_;
    std::string display_;
};

// Whether the process has a handler of its own for the signal (SDL's quit).
bool catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

// Xvfb now and then refuses a connection (about one in three hundred here);
// a window that could not be opened for that is tried again, this often.
constexpr int CONNECTION_TRIES = 5;

// The game, played in a game folder and closed as a window manager's close
// button does on a desktop: SDL turns SIGTERM into the same quit. On X the
// driver is named, so that SDL tries no other.
TEST(WindowQuit, TheGameEndsCleanly) {
    const Xvfb xvfb;
    const struct {
        const char* where;
        std::string driver;
        std::optional<std::string> display;
    } table[] = {
        {"on SDL's dummy driver", "dummy", std::nullopt},
        {"on an X display", "x11", xvfb.display()},
    };
    for (const auto& row : table) {
        if (row.display && row.display->empty()) {
            std::cout << "Xvfb is not installed (or did not start): the quit on an X display is not checked\n";
            continue;
        }
        testing::Ran ran;
        for (int attempt = 0; attempt < CONNECTION_TRIES; ++attempt) {
            const testing::ScratchFolder game("quit", {"default.pcx", "default.txt", "demo.txt"});
            testing::Running running(testing::Command{VORPEL_GAME,
                                                      {},
                                                      game.path(),
                                                      {{"SDL_VIDEODRIVER", row.driver},
                                                       {"DISPLAY", row.display},
                                                       {"WAYLAND_DISPLAY", std::nullopt},
                                                       {"HOME", game.path().string()},
                                                       {"XDG_CONFIG_HOME", std::nullopt}}});
            for (auto waited = 0ms; waited < 10s && !catches(running.pid(), SIGTERM); waited += 10ms)
                std::this_thread::sleep_for(10ms);
            std::this_thread::sleep_for(300ms);  // the window shown, the menu up
            running.kill(SIGTERM);
            ran = running.wait();
            if (ran.err.rfind("vorpel: no display", 0) != 0) break;
        }
        EXPECT_EQ(ran.signal, 0) << row.where;
        EXPECT_EQ(ran.status, 0) << row.where;
        EXPECT_EQ(ran.err, "") << row.where;
    }
}

// On X, in a process of its own: windows shown, shot with F12 and closed,
// each right after a wait that took in the X server's events about the
// pointer. With SDL's own wait about one such quit in a hundred ended in the
// X error, so this finds that fault about one run in three; it cannot fail
// when the fault is not there.
TEST(WindowQuit, QuittingRightAfterAnEventLeavesNoXError) {
    constexpr int ROUNDS = 40;
    const Xvfb xvfb;
    if (xvfb.display().empty()) GTEST_SKIP() << "Xvfb is not installed (or did not start)";
    const testing::ScratchFolder folder("quit");
    // Forked as the test stands (gtest's "fast" style): re-run from the
    // start, the child would start an Xvfb of its own and leave it behind.
    GTEST_FLAG_SET(death_test_style, "fast");
    const auto play = [&] {
        ::setenv("DISPLAY", xvfb.display().c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        WindowOptions options;
        options.pictures_folder = (folder / "shots").string();
        for (int round = 0; round < ROUNDS; ++round) {
            std::string error;
            std::unique_ptr<SdlPlatform> platform;
            for (int attempt = 0; attempt < CONNECTION_TRIES && !platform; ++attempt)
                platform = SdlPlatform::create(error, options);
            if (!platform) {
                std::cerr << error << "\n";
                std::exit(2);
            }
            platform->show(PagePixels{}, Palette{});
            SDL_Event f12{};
            f12.type = SDL_KEYDOWN;
            f12.key.keysym.sym = SDLK_F12;
            f12.key.keysym.scancode = SDL_SCANCODE_F12;
            if (round % 2 == 0) SDL_PushEvent(&f12);
            // The pointer moved into the window: the X server's events
            // about it are there for the wait to take in.
            SDL_WarpMouseGlobal(600 + round % 2, 500);
            platform->idle(Pace::tick);
            platform->leave_graphics();
        }
        std::exit(0);
    };
    EXPECT_EXIT(play(), ::testing::ExitedWithCode(0), "^(vorpel: screenshot saved as [^\n]*\n)*$");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "shots"), fs::directory_iterator()), ROUNDS / 2);
}

}  // namespace
}  // namespace vorpel
