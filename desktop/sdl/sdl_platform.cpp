#include "desktop/sdl/sdl_platform.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <sys/prctl.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <iostream>
#include <optional>
#include <vector>

#include "desktop/sdl/gamepad.h"
#include "desktop/sdl/screenshot_file.h"
#include "desktop/sdl/sdl_keys.h"
#include "desktop/sdl/sharp_scaler.h"
#include "machine/time_of_day.h"
#include "runtime/game_error.h"
#include "video/page_colours.h"

namespace vorpel {

namespace {
// SDL is started once per window and stopped when the window is gone.
struct SdlGuard {
    bool up = false;
    bool start(std::string& error) {
        up = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        if (!up) error = std::string("no display: ") + SDL_GetError();
        // Without pads the game plays on: the keyboard is enough.
        if (up) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        return up;
    }
    ~SdlGuard() {
        if (up) SDL_Quit();
    }
};

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
using WindowHandle = std::unique_ptr<SDL_Window, WindowDeleter>;
}  // namespace

// Everything SDL, torn down in the reverse order of the members: the game
// controllers are closed and the window (with its surface, which SDL keeps
// with it) destroyed before the guard, declared first, quits SDL; nothing
// calls SDL after that.
struct SdlPlatform::Window {
    bool open(std::string& error, const WindowOptions& options);
    int64_t elapsed_us();
    int64_t micros_of_day();
    bool holding() const;
    void hold();
    void save_screenshot();
    void remember_state();
    void show(const PagePixels& page, const Palette& palette);
    bool next_key(Key& key);
    void idle(Pace pace);
    bool wait_event(SDL_Event& event, int timeout_ms);
    void pump_events();
    void handle(const SDL_Event& event);
    void on_key_down(const SDL_KeyboardEvent& key);
    void render();
    void toggle_fullscreen();

    SdlGuard sdl;
    WindowHandle window;      // reset when the program leaves graphics
    int x11_connection = -1;  // the X display's socket, when the window is on X11
    SharpScaler scaler;
    std::vector<uint32_t> converted;  // for a window surface that is not 32-bit XRGB
    bool shown = false;
    SDL_Rect windowed{0, 0, 0, 0};  // the window's place before it went full screen
    std::vector<uint32_t> argb;
    std::deque<Key> keys;
    int64_t day_start_us = 0;    // time of day at start-up
    uint64_t counter_start = 0;  // performance counter at start-up
    uint64_t counter_hz = 1;
    int refresh_hz = 60;        // the display's refresh rate, for Pace::refresh
    uint64_t counter_held = 0;  // performance counts spent holding still, kept off the time base
    Gamepads pads;
    bool pause_when_unfocused = true;
    bool focus_lost = false;
    bool minimised = false;
    std::string pictures_folder;
    std::function<void(const WindowState&)> at_wait;
    std::string last_screenshot;
    WindowState state;  // kept up to date by remember_state
};

SdlPlatform::SdlPlatform(std::unique_ptr<Window> window) : window_(std::move(window)) {}
SdlPlatform::~SdlPlatform() = default;

std::unique_ptr<SdlPlatform> SdlPlatform::create(std::string& error, const WindowOptions& options) {
    auto window = std::make_unique<Window>();
    if (!window->open(error, options)) return nullptr;
    return std::unique_ptr<SdlPlatform>(new SdlPlatform(std::move(window)));
}

void SdlPlatform::show(const PagePixels& page, const Palette& palette) { window_->show(page, palette); }
bool SdlPlatform::next_key(Key& key) { return window_->next_key(key); }
void SdlPlatform::idle(Pace pace) { window_->idle(pace); }
void SdlPlatform::leave_graphics() {
    window_->remember_state();
    window_->window.reset();
}
int64_t SdlPlatform::micros_of_day() { return window_->micros_of_day(); }
const std::string& SdlPlatform::last_screenshot() const { return window_->last_screenshot; }

WindowState SdlPlatform::window_state() const {
    window_->remember_state();
    return window_->state;
}

void SdlPlatform::Window::remember_state() {
    if (!window) return;
    state.fullscreen =
        (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!state.fullscreen) {
        SDL_GetWindowSize(window.get(), &state.width, &state.height);
    } else if (windowed.w > 0) {
        state.width = windowed.w;
        state.height = windowed.h;
    }
}

int32_t SdlPlatform::clock_ticks() { return ticks_at(micros_of_day()); }

bool SdlPlatform::Window::open(std::string& error, const WindowOptions& options) {
    pause_when_unfocused = options.pause_when_unfocused;
    pictures_folder = options.pictures_folder;
    at_wait = options.at_wait;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!driver || !*driver) && (!x11 || !*x11) && (!wayland || !*wayland)) {
        error = "no display: vorpel needs an X11 or Wayland desktop (DISPLAY and WAYLAND_DISPLAY are unset)";
        return false;
    }
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (!sdl.start(error)) return false;
    // On X11 the picture goes straight to the server through shared memory;
    // SDL's default there draws the window through OpenGL, which without a
    // graphics card costs ten times the whole game. Other systems keep their
    // default, which has no native path. See docs/choices.md.
    const char* video = SDL_GetCurrentVideoDriver();
    if (video && std::string(video) == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    // A whole multiple of 320 x 240 that leaves room on the desktop.
    int scale = 3;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        scale = 1;
        while (320 * (scale + 1) <= usable.w * 9 / 10 && 240 * (scale + 1) <= usable.h * 9 / 10) ++scale;
    }
    const int w = options.width > 0 && options.height > 0 ? options.width : 320 * scale;
    const int h = options.width > 0 && options.height > 0 ? options.height : 240 * scale;
    window.reset(SDL_CreateWindow("Vorpel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window.get(), 320, 240);
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window.get(), &info) && info.subsystem == SDL_SYSWM_X11)
        x11_connection = ConnectionNumber(info.info.x11.display);
#endif
    state = {false, w, h};
    if (options.fullscreen) toggle_fullscreen();
    argb.assign(static_cast<std::size_t>(SCREEN_W * SCREEN_H), 0xFF000000u);
    SDL_StartTextInput();
    // Waking on time matters more than the kernel's default 50 us of slack.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate >= 30 && mode.refresh_rate <= 500)
        refresh_hz = mode.refresh_rate;

    // The time base: the time of day read once, then carried on by the
    // monotonic counter, so that ticks follow a fixed schedule without drift.
    day_start_us = local_micros_of_day();
    counter_start = SDL_GetPerformanceCounter();
    counter_hz = SDL_GetPerformanceFrequency();
    return true;
}

int64_t SdlPlatform::Window::elapsed_us() {
    // The time held still is left out: the game goes on as if no time had
    // passed, and no timer of its own fires meanwhile.
    const uint64_t elapsed = SDL_GetPerformanceCounter() - counter_start - counter_held;
    return static_cast<int64_t>(elapsed / counter_hz * 1000000 + (elapsed % counter_hz) * 1000000 / counter_hz);
}

int64_t SdlPlatform::Window::micros_of_day() { return (day_start_us + elapsed_us()) % MICROS_PER_DAY; }

bool SdlPlatform::Window::holding() const { return pause_when_unfocused && window && (focus_lost || minimised); }

void SdlPlatform::Window::hold() {
    const uint64_t start = SDL_GetPerformanceCounter();
    pads.release_all();
    // Quitting still works; the picture is redrawn when uncovered.
    while (holding()) {
        SDL_Event event;
        if (wait_event(event, 250)) handle(event);
    }
    counter_held += SDL_GetPerformanceCounter() - start;
}

void SdlPlatform::Window::save_screenshot() {
    if (!window) return;
    // The picture as shown: the window's enlargement, without the black
    // bars around the 4:3 picture; in a window larger than the largest shot,
    // the picture as it would be shown at that size.
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window.get(), &w, &h);
    if (w <= 0 || h <= 0) return;
    const PictureRect on_screen = fit_picture(w, h);
    const ShotSize size = shot_size(on_screen.w, on_screen.h);
    SharpScaler shot;
    shot.configure_picture(size.w, size.h);
    std::vector<uint32_t> picture(static_cast<std::size_t>(size.w) * static_cast<std::size_t>(size.h));
    shot.scale(argb.data(), picture.data(), size.w);
    std::string message;
    const std::string path =
        vorpel::save_screenshot(pictures_folder, std::time(nullptr), size.w, size.h, picture.data(), message);
    if (!path.empty()) last_screenshot = path;
    std::cerr << "vorpel: " << message << "\n";
}

void SdlPlatform::Window::show(const PagePixels& page, const Palette& palette) {
    if (!window) return;
    page_to_rgb(page, palette, argb.data(), 0xFF000000u);
    if (!shown) {
        SDL_ShowWindow(window.get());
        shown = true;
    }
    render();
}

void SdlPlatform::Window::render() {
    if (!window || !shown) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window.get());
    if (!surface || surface->w <= 0 || surface->h <= 0) return;
    if (surface->w != scaler.out_w() || surface->h != scaler.out_h()) scaler.configure(surface->w, surface->h);
    const Uint32 format = surface->format->format;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    if ((format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) && surface->pitch % 4 == 0) {
        scaler.scale(argb.data(), static_cast<uint32_t*>(surface->pixels), surface->pitch / 4);
    } else {
        converted.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
        scaler.scale(argb.data(), converted.data(), surface->w);
        SDL_ConvertPixels(surface->w, surface->h, SDL_PIXELFORMAT_ARGB8888, converted.data(), surface->w * 4, format,
                          surface->pixels, surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window.get());
}

void SdlPlatform::Window::toggle_fullscreen() {
    const bool full =
        (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!full) {
        SDL_GetWindowPosition(window.get(), &windowed.x, &windowed.y);
        SDL_GetWindowSize(window.get(), &windowed.w, &windowed.h);
        remember_state();
        // A desktop without a window manager leaves a full-screen window
        // where and as large as it was: give it the whole screen first (a
        // window manager does that anyway; the old place comes back after).
        SDL_Rect screen;
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window.get()), &screen) == 0) {
            SDL_SetWindowPosition(window.get(), screen.x, screen.y);
            SDL_SetWindowSize(window.get(), screen.w, screen.h);
        }
        SDL_SetWindowFullscreen(window.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window.get(), 0);
        if (windowed.w > 0) {
            SDL_SetWindowSize(window.get(), windowed.w, windowed.h);
            SDL_SetWindowPosition(window.get(), windowed.x, windowed.y);
        }
    }
    render();
}

void SdlPlatform::Window::on_key_down(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    if (sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT))) {
        if (!key.repeat) toggle_fullscreen();
        return;
    }
    if (sym == SDLK_F12) {
        if (!key.repeat) save_screenshot();
        return;
    }
    if (const std::optional<Key> game_key = key_of_sdl_keyboard(key.keysym)) keys.push_back(*game_key);
}

void SdlPlatform::Window::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: throw ProgramExit{0};
        case SDL_KEYDOWN: on_key_down(event.key); break;
        case SDL_TEXTINPUT:
            for (const char* p = event.text.text; *p; ++p) {
                if (is_printable(*p)) keys.push_back(key_of_char(*p));
            }
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_EXPOSED: render(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: focus_lost = true; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focus_lost = false; break;
                case SDL_WINDOWEVENT_MINIMIZED: minimised = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: minimised = false; break;
                default: break;
            }
            break;
        default: pads.handle(event, elapsed_us(), keys); break;
    }
}

// Waits up to timeout_ms for the next event. On X11 the wait watches the
// display's connection itself: SDL's own wait, when an event arrives during
// it, wakes itself with a message to the window sent over a second
// connection, and when the window is destroyed before the X server has
// handled that message (the moment the player quits with a key, say), SDL
// ends the program with an X error (BadWindow) as it quits. Other systems
// keep SDL's wait. With the window gone there is nothing to wait for but the
// time.
bool SdlPlatform::Window::wait_event(SDL_Event& event, int timeout_ms) {
    if (SDL_PollEvent(&event)) return true;
    if (!window) {
        SDL_Delay(static_cast<Uint32>(std::max(timeout_ms, 0)));
        return SDL_PollEvent(&event) != 0;
    }
    if (x11_connection < 0) return SDL_WaitEventTimeout(&event, timeout_ms) != 0;
    // What arrives may make no event of SDL's (another program's message,
    // a pointer the window does not track): the wait goes on to its end.
    const uint64_t end = SDL_GetTicks64() + static_cast<uint64_t>(std::max(timeout_ms, 0));
    for (uint64_t now = SDL_GetTicks64(); now < end; now = SDL_GetTicks64()) {
        pollfd connection{x11_connection, POLLIN, 0};
        ::poll(&connection, 1, static_cast<int>(end - now));
        if (SDL_PollEvent(&event)) return true;
    }
    return false;
}

void SdlPlatform::Window::pump_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    pads.repeat(elapsed_us(), keys);
}

bool SdlPlatform::Window::next_key(Key& key) {
    if (keys.empty()) pump_events();
    if (keys.empty()) return false;
    key = keys.front();
    keys.pop_front();
    return true;
}

void SdlPlatform::Window::idle(Pace pace) {
    if (at_wait && window) {
        remember_state();
        at_wait(state);
    }
    if (holding()) hold();
    if (!keys.empty()) return;
    // Sleep until the next tick of the fixed schedule (or the next refresh of
    // the display), or a key. The event wait counts whole milliseconds, so it
    // covers all but the last one; a precise sleep covers the rest.
    const int64_t now = micros_of_day();
    int64_t next_us;
    if (pace == Pace::tick) {
        next_us = next_tick_micros(now);
    } else {
        const int64_t period = 1000000 / refresh_hz;
        next_us = (now / period + 1) * period;
    }
    // A held direction of a pad wakes the wait for its repeat.
    const int64_t repeat = pads.next_repeat_us();
    if (repeat >= 0) next_us = std::min(next_us, now + std::max<int64_t>(repeat - elapsed_us(), 0));
    const int64_t remaining = next_us - now;
    if (remaining > 1500) {
        SDL_Event event;
        if (wait_event(event, static_cast<int>(std::min<int64_t>((remaining - 1000) / 1000, 60)))) {
            handle(event);
            pump_events();
            return;
        }
    }
    const int64_t left = next_us - micros_of_day();
    if (left > 0 && left < 60000) {
        struct timespec pause = {0, static_cast<long>(left) * 1000};
        nanosleep(&pause, nullptr);
    }
    pump_events();
}

}  // namespace vorpel
