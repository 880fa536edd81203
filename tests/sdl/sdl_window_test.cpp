// The SDL window on SDL's dummy video driver: a virtual game controller
// played as keys, the F12 screenshot against the runner's picture enlarged
// the same way, and the pause while the window has lost the focus. Skipped
// when SDL cannot open even its dummy window.

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "display/headless/headless_platform.h"
#include "display/headless/png_image.h"
#include "display/sdl/gamepad.h"
#include "display/sdl/sdl_platform.h"
#include "display/sharp_scaler.h"
#include "scratch_folder.h"

namespace vorpel {
namespace {

namespace fs = std::filesystem;

std::string arrow(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        options.width = 1000;
        options.height = 960;
        options.pictures_folder = (folder / "Pictures" / "Vorpel").string();
    }
    void TearDown() override { platform.reset(); }
    void open() {
        std::string error;
        platform = SdlPlatform::create(error, options);
        if (!platform) GTEST_SKIP() << "no SDL window here: " << error;
    }
    // The keys that have arrived, after SDL has had a look at the pads.
    std::vector<std::string> keys() {
        std::vector<std::string> got;
        std::string key;
        while (platform->next_key(key)) got.push_back(key);
        return got;
    }

    testing::ScratchFolder folder{"sdl"};
    WindowOptions options;
    std::unique_ptr<SdlPlatform> platform;
};

class Pad : public Window {
protected:
    void SetUp() override {
        Window::SetUp();
        // The dummy window never has the focus, and SDL drops the pads'
        // events of a program without it unless told otherwise.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        open();
        if (!platform) return;
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(index);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        ASSERT_TRUE(SDL_IsGameController(index));
        EXPECT_EQ(keys(), std::vector<std::string>{});  // plugging in presses nothing
    }
    void TearDown() override {
        if (joystick) {
            const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
            SDL_JoystickClose(joystick);
            for (int i = 0; i < SDL_NumJoysticks(); ++i)
                if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
        Window::TearDown();
    }
    void button(int b, bool down) { SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0); }
    void axis(int a, int v) { SDL_JoystickSetVirtualAxis(joystick, a, static_cast<Sint16>(v)); }

    SDL_Joystick* joystick = nullptr;
};

TEST_F(Pad, ButtonsAndTheDpadAreTheirKeys) {
    const struct {
        int button;
        std::string key;
    } table[] = {
        {SDL_CONTROLLER_BUTTON_A, "\r"},
        {SDL_CONTROLLER_BUTTON_START, "1"},
        {SDL_CONTROLLER_BUTTON_B, "\x1b"},
        {SDL_CONTROLLER_BUTTON_BACK, arrow(SCAN_F8)},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, arrow(SCAN_UP)},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, arrow(SCAN_DOWN)},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, arrow(SCAN_LEFT)},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, arrow(SCAN_RIGHT)},
        {SDL_CONTROLLER_BUTTON_X, ""},  // unused
    };
    for (const auto& row : table) {
        button(row.button, true);
        const std::vector<std::string> pressed = keys();
        button(row.button, false);
        EXPECT_EQ(pressed, row.key.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.key})
            << row.button;
        EXPECT_EQ(keys(), std::vector<std::string>{}) << "releasing " << row.button;
    }
}

TEST_F(Pad, TheLeftStickIsAnArrowOutsideItsDeadZone) {
    const struct {
        int x, y;
        std::vector<std::string> expected;
    } moves[] = {
        {8000, -9000, {}},                   // resting off centre: no drift
        {30000, 0, {arrow(SCAN_RIGHT)}},     // pushed right
        {14000, 0, {}},                      // eased back, still past the release mark: still held
        {30000, 9000, {}},                   // the same direction once more: no second press
        {5000, 0, {}},                       // let go
        {-12000, -31000, {arrow(SCAN_UP)}},  // the axis pushed further decides
        {-31000, -12000, {arrow(SCAN_LEFT)}},
        {0, 32767, {arrow(SCAN_DOWN)}},
        {0, 0, {}},
    };
    for (const auto& m : moves) {
        axis(SDL_CONTROLLER_AXIS_LEFTX, m.x);
        axis(SDL_CONTROLLER_AXIS_LEFTY, m.y);
        EXPECT_EQ(keys(), m.expected) << m.x << ", " << m.y;
    }
}

TEST_F(Pad, AHeldDirectionRepeatsAsTheKeyboardDoes) {
    using clock = std::chrono::steady_clock;
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    const clock::time_point start = clock::now();
    std::vector<std::pair<double, std::string>> got;  // milliseconds after the press
    const auto run_for = [&](int ms) {
        while (clock::now() - start < std::chrono::milliseconds(ms)) {
            platform->idle(Pace::tick);
            for (const std::string& k : keys())
                got.emplace_back(std::chrono::duration<double, std::milli>(clock::now() - start).count(), k);
        }
    };
    // The press, the first repeat and one more, half an interval before the
    // next (a last wait may still take that one in).
    run_for(static_cast<int>((PAD_REPEAT_DELAY_US + PAD_REPEAT_INTERVAL_US * 3 / 2) / 1000));
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    ASSERT_GE(got.size(), 3u);
    ASSERT_LE(got.size(), 4u);
    for (const auto& [ms, key] : got) EXPECT_EQ(key, arrow(SCAN_RIGHT));
    EXPECT_LT(got[0].first, 80);
    EXPECT_NEAR(got[1].first, PAD_REPEAT_DELAY_US / 1000.0, 45);
    for (std::size_t i = 2; i < got.size(); ++i)
        EXPECT_NEAR(got[i].first - got[i - 1].first, PAD_REPEAT_INTERVAL_US / 1000.0, 45) << i;
    // Let go, it stops.
    keys();
    const std::size_t before = got.size();
    run_for(static_cast<int>(got.back().first) + 300);
    EXPECT_EQ(got.size(), before);
}

PagePixels test_page() {
    PagePixels page{};
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x)
            page[static_cast<std::size_t>(y * SCREEN_W + x)] = static_cast<uint8_t>((x / 7 + y / 3) % 16);
    return page;
}

TEST_F(Window, F12SavesThePictureAsShownAndNeverReachesTheGame) {
    open();
    if (!platform) return;
    Palette palette{};
    for (int i = 0; i < 16; ++i) palette[static_cast<std::size_t>(i)] = static_cast<uint8_t>(15 - i);
    const PagePixels page = test_page();
    platform->show(page, palette);

    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_F12;
    event.key.keysym.scancode = SDL_SCANCODE_F12;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    EXPECT_EQ(keys(), std::vector<std::string>{});
    const std::string shot = platform->last_screenshot();
    ASSERT_NE(shot, "");
    EXPECT_EQ(fs::path(shot).parent_path(), fs::path(options.pictures_folder));
    EXPECT_EQ(fs::path(shot).extension(), ".png");

    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    std::string error;
    ASSERT_TRUE(read_png(shot, w, h, pixels, error)) << error;
    // The 4:3 picture of a 1000 x 960 window, without its black bars.
    EXPECT_EQ(w, 1000);
    EXPECT_EQ(h, 750);

    // The runner's shot of the same picture, enlarged to that size.
    HeadlessPlatform headless;
    headless.show(page, palette);
    const std::string runner_shot = (folder / "runner.png").string();
    ASSERT_TRUE(headless.screenshot(runner_shot, error)) << error;
    int rw = 0, rh = 0;
    std::vector<uint32_t> small;
    ASSERT_TRUE(read_png(runner_shot, rw, rh, small, error)) << error;
    ASSERT_EQ(rw * rh, SCREEN_W * SCREEN_H);
    for (uint32_t& p : small) p |= 0xFF000000u;
    SharpScaler scaler;
    scaler.configure(1000, 750);
    std::vector<uint32_t> enlarged(1000u * 750u);
    scaler.scale(small.data(), enlarged.data(), 1000);
    for (uint32_t& p : enlarged) p &= 0xFFFFFF;
    EXPECT_EQ(pixels, enlarged);

    // A second shot in the same second gets a name of its own.
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    keys();
    EXPECT_NE(platform->last_screenshot(), shot);
    EXPECT_TRUE(fs::exists(shot));
}

// Focus is lost for 400 ms; the clock must not see them.
TEST_F(Window, TheGameHoldsStillWhileTheWindowHasLostTheFocus) {
    for (const bool pause : {true, false}) {
        options.pause_when_unfocused = pause;
        platform.reset();
        open();
        if (!platform) return;
        platform->show(test_page(), Palette{});
        SDL_Event lost{};
        lost.type = SDL_WINDOWEVENT;
        lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        ASSERT_EQ(SDL_PushEvent(&lost), 1);
        keys();  // the event is taken; the hold begins at the waiting point
        const auto start = std::chrono::steady_clock::now();
        const int32_t ticks_before = platform->clock_ticks();
        std::thread comes_back([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            SDL_Event gained{};
            gained.type = SDL_WINDOWEVENT;
            gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
            SDL_PushEvent(&gained);
        });
        platform->idle(Pace::tick);
        const double waited =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const int32_t ticks = platform->clock_ticks() - ticks_before;
        comes_back.join();
        if (pause) {
            EXPECT_GE(waited, 380) << "held still until the focus came back";
            EXPECT_LE(ticks, 2) << "the clock did not see the time held";
        } else {
            EXPECT_LT(waited, 300) << "no hold when the setting is off";
        }
        keys();
    }
}

}  // namespace
}  // namespace vorpel
