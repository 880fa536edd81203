// The SDL window on SDL's dummy video driver: the keyboard's keys and a
// virtual game controller played as the game's keys, the F12 screenshot
// against the runner's picture enlarged the same way, and the pause while the
// window has lost the focus. Skipped when SDL cannot open even its dummy
// window.

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "desktop/sdl/gamepad.h"
#include "desktop/sdl/sdl_platform.h"
#include "desktop/sdl/sharp_scaler.h"
#include "runner/headless/headless_platform.h"
#include "runner/headless/png_image.h"
#include "scratch_folder.h"

namespace vorpel {
namespace {

namespace fs = std::filesystem;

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
    std::vector<Key> keys() {
        std::vector<Key> got;
        Key key{};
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
        EXPECT_EQ(keys(), std::vector<Key>{});  // plugging in presses nothing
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
        std::vector<Key> keys;
    } table[] = {
        {SDL_CONTROLLER_BUTTON_A, {Key::enter}},
        {SDL_CONTROLLER_BUTTON_START, {key_of_char('1')}},
        {SDL_CONTROLLER_BUTTON_B, {Key::escape}},
        {SDL_CONTROLLER_BUTTON_BACK, {Key::f8}},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, {Key::up}},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {Key::down}},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {Key::left}},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {Key::right}},
        {SDL_CONTROLLER_BUTTON_X, {}},  // unused
    };
    for (const auto& row : table) {
        button(row.button, true);
        const std::vector<Key> pressed = keys();
        button(row.button, false);
        EXPECT_EQ(pressed, row.keys) << row.button;
        EXPECT_EQ(keys(), std::vector<Key>{}) << "releasing " << row.button;
    }
}

TEST_F(Pad, TheLeftStickIsAnArrowOutsideItsDeadZone) {
    const struct {
        int x, y;
        std::vector<Key> expected;
    } moves[] = {
        {8000, -9000, {}},            // resting off centre: no drift
        {30000, 0, {Key::right}},     // pushed right
        {14000, 0, {}},               // eased back, still past the release mark: still held
        {30000, 9000, {}},            // the same direction once more: no second press
        {5000, 0, {}},                // let go
        {-12000, -31000, {Key::up}},  // the axis pushed further decides
        {-31000, -12000, {Key::left}},
        {0, 32767, {Key::down}},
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
    std::vector<std::pair<double, Key>> got;  // milliseconds after the press
    const auto run_for = [&](int ms) {
        while (clock::now() - start < std::chrono::milliseconds(ms)) {
            platform->idle(Pace::tick);
            for (const Key k : keys())
                got.emplace_back(std::chrono::duration<double, std::milli>(clock::now() - start).count(), k);
        }
    };
    // The press, the first repeat and one more, half an interval before the
    // next (a last wait may still take that one in).
    run_for(static_cast<int>((PAD_REPEAT_DELAY_US + PAD_REPEAT_INTERVAL_US * 3 / 2) / 1000));
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    ASSERT_GE(got.size(), 3u);
    ASSERT_LE(got.size(), 4u);
    for (const auto& [ms, key] : got) EXPECT_EQ(key, Key::right);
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

// Every key of the keyboard that the game knows, pressed in the window: what
// reaches the game, with NumLock on and off; the window's own keys and the
// printable keys (which come as text) give nothing here.
TEST_F(Window, KeyboardKeysAreTheGamesKeys) {
    open();
    if (!platform) return;
    const struct {
        SDL_Keycode sym;
        SDL_Scancode scancode;
        Uint16 mod;
        std::vector<Key> keys;
    } table[] = {
        {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, {Key::enter}},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NUM, {Key::enter}},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, {Key::escape}},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, {Key::backspace}},
        {SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, {Key::tab}},
        {SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, {Key::up}},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NUM, {Key::down}},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, {Key::left}},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, {Key::right}},
        {SDLK_HOME, SDL_SCANCODE_HOME, KMOD_NONE, {Key::home}},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_NONE, {Key::page_up}},
        {SDLK_END, SDL_SCANCODE_END, KMOD_NONE, {Key::end}},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_NONE, {Key::page_down}},
        {SDLK_INSERT, SDL_SCANCODE_INSERT, KMOD_NONE, {Key::insert}},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE, {Key::del}},
        {SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, {Key::f1}},
        {SDLK_F5, SDL_SCANCODE_F5, KMOD_NONE, {Key::f5}},
        {SDLK_F8, SDL_SCANCODE_F8, KMOD_NONE, {Key::f8}},
        {SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE, {Key::f10}},
        // The keypad without NumLock is the cursor block, with it the digits' text.
        {SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NONE, {Key::up}},
        {SDLK_KP_2, SDL_SCANCODE_KP_2, KMOD_NONE, {Key::down}},
        {SDLK_KP_4, SDL_SCANCODE_KP_4, KMOD_NONE, {Key::left}},
        {SDLK_KP_6, SDL_SCANCODE_KP_6, KMOD_NONE, {Key::right}},
        {SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NONE, {Key::home}},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, KMOD_NONE, {Key::page_up}},
        {SDLK_KP_1, SDL_SCANCODE_KP_1, KMOD_NONE, {Key::end}},
        {SDLK_KP_3, SDL_SCANCODE_KP_3, KMOD_NONE, {Key::page_down}},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NONE, {Key::insert}},
        {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NONE, {Key::del}},
        {SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM, {}},
        {SDLK_a, SDL_SCANCODE_A, KMOD_NONE, {}},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, {}},
        {SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE, {}},        // the full screen
        {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, {}},  // back again
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, {}},
    };
    for (const auto& row : table) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = row.sym;
        event.key.keysym.scancode = row.scancode;
        event.key.keysym.mod = row.mod;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        EXPECT_EQ(keys(), row.keys) << SDL_GetKeyName(row.sym) << " with modifiers " << row.mod;
    }

    // Typed text: its printable characters, one key each.
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "aZ \xC3\xA9~");
    ASSERT_EQ(SDL_PushEvent(&text), 1);
    EXPECT_EQ(keys(), (std::vector<Key>{key_of_char('a'), key_of_char('Z'), Key::space, key_of_char('~')}));
}

PagePixels test_page() {
    PagePixels page{};
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x)
            page[static_cast<std::size_t>(y * SCREEN_W + x)] = static_cast<uint8_t>((x / 7 + y / 3) % 16);
    return page;
}

// The runner's shot of the picture, enlarged to w x h as the window's
// scaler enlarges it, without alpha.
std::vector<uint32_t> runner_shot_enlarged(const PagePixels& page, const Palette& palette, const fs::path& folder,
                                           int w, int h) {
    HeadlessPlatform headless;
    headless.show(page, palette);
    const std::string runner_shot = (folder / "runner.png").string();
    std::string error;
    EXPECT_TRUE(headless.screenshot(runner_shot, error)) << error;
    int rw = 0, rh = 0;
    std::vector<uint32_t> small;
    EXPECT_TRUE(read_png(runner_shot, rw, rh, small, error)) << error;
    EXPECT_EQ(rw * rh, SCREEN_W * SCREEN_H);
    small.resize(static_cast<std::size_t>(SCREEN_W * SCREEN_H));
    for (uint32_t& p : small) p |= 0xFF000000u;
    SharpScaler scaler;
    scaler.configure(w, h);
    std::vector<uint32_t> enlarged(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    scaler.scale(small.data(), enlarged.data(), w);
    for (uint32_t& p : enlarged) p &= 0xFFFFFF;
    return enlarged;
}

TEST_F(Window, F12SavesThePictureAsShownAndNeverReachesTheGame) {
    Palette palette{};
    for (int i = 0; i < 16; ++i) palette[static_cast<std::size_t>(i)] = static_cast<uint8_t>(15 - i);
    const PagePixels page = test_page();
    const struct {
        int window_w, window_h;
        int shot_w, shot_h;
    } table[] = {
        {1000, 960, 1000, 750},    // the 4:3 picture, without its black bars
        {3000, 2400, 2560, 1920},  // larger than the largest shot: the picture enlarged 8 times
    };
    for (const auto& row : table) {
        options.width = row.window_w;
        options.height = row.window_h;
        platform.reset();
        open();
        if (!platform) return;
        platform->show(page, palette);

        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = SDLK_F12;
        event.key.keysym.scancode = SDL_SCANCODE_F12;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        EXPECT_EQ(keys(), std::vector<Key>{});
        const std::string shot = platform->last_screenshot();
        ASSERT_NE(shot, "");
        EXPECT_EQ(fs::path(shot).parent_path(), fs::path(options.pictures_folder));
        EXPECT_EQ(fs::path(shot).extension(), ".png");

        int w = 0, h = 0;
        std::vector<uint32_t> pixels;
        std::string error;
        ASSERT_TRUE(read_png(shot, w, h, pixels, error)) << error;
        EXPECT_EQ(w, row.shot_w);
        EXPECT_EQ(h, row.shot_h);
        EXPECT_EQ(pixels, runner_shot_enlarged(page, palette, folder.path(), row.shot_w, row.shot_h))
            << row.window_w << " x " << row.window_h;

        // A second shot in the same second gets a name of its own.
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        keys();
        EXPECT_NE(platform->last_screenshot(), shot);
        EXPECT_TRUE(fs::exists(shot));
    }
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
