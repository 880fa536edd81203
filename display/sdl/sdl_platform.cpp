/*
 * Implements the platform seam with an SDL2 window. It turns the page of 16 attributes into 32-bit
 * pixels, scales them into the window's surface, queues key presses as raw keys, and keeps the
 * game's clock. The clock reads the local time of day once at open and then moves it on by SDL's
 * performance counter. idle sleeps until the next tick or refresh and wakes early for events, and
 * each event passes through handle, which fills the key queue, redraws, or throws ProgramExit on
 * quit.
 */
#include "display/sdl/sdl_platform.h"

#include <sys/prctl.h>
#include <algorithm>

#include <cstdlib>
#include <ctime>

#include "runtime/game_error.h"

namespace vorpel {

void page_to_argb(const PagePixels& page, const Palette& palette, uint32_t* out) {
    uint32_t lut[16];
    // Each attribute gets one table entry: the palette picks the colour number, RGBI_COLOURS gives
    // its RGB, and the top byte is set opaque.
    for (int a = 0; a < 16; ++a) lut[a] = 0xFF000000u | RGBI_COLOURS[palette[static_cast<std::size_t>(a)]];
    for (std::size_t i = 0; i < page.size(); ++i) out[i] = lut[page[i] & 15u];
}

std::unique_ptr<SdlPlatform> SdlPlatform::create(std::string& error) {
    std::unique_ptr<SdlPlatform> p(new SdlPlatform());
    if (!p->open(error)) return nullptr;
    return p;
}

bool SdlPlatform::open(std::string& error) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // With no driver named and neither display variable set, open stops with a message before SDL
    // is started.
    if ((!driver || !*driver) && (!x11 || !*x11) && (!wayland || !*wayland)) {
        error = "no display: vorpel needs an X11 or Wayland desktop (DISPLAY and WAYLAND_DISPLAY are unset)";
        return false;
    }
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    // This is recorded so the destructor calls SDL_Quit only after a successful SDL_Init.
    sdl_up_ = true;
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
        // Example: usable bounds of 1920 x 1080 leave room of 1728 x 972, and the loop stops at
        // scale 4, because 240 * 5 = 1200 does not fit; the window opens at 1280 x 960. Without
        // usable bounds the scale stays 3.
        scale = 1;
        while (320 * (scale + 1) <= usable.w * 9 / 10 && 240 * (scale + 1) <= usable.h * 9 / 10) ++scale;
    }
    // The window opens hidden, and the first show makes it visible.
    window_ = SDL_CreateWindow("Vorpel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * scale, 240 * scale,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    argb_.assign(static_cast<std::size_t>(SCREEN_W * SCREEN_H), 0xFF000000u);
    SDL_StartTextInput();
    // Waking on time matters more than the kernel's default 50 us of slack.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    SDL_DisplayMode mode;
    // A reported rate outside 30..500 Hz leaves refresh_hz_ as it was.
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate >= 30 && mode.refresh_rate <= 500)
        refresh_hz_ = mode.refresh_rate;

    // The time base: the time of day read once, then carried on by the
    // monotonic counter, so that ticks follow a fixed schedule without drift.
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    struct tm local;
    localtime_r(&ts.tv_sec, &local);
    // This is microseconds since local midnight: 13:05:02.250000 gives (13 * 3600 + 5 * 60 + 2) *
    // 1000000 + 250000 = 47102250000.
    day_start_us_ =
        (static_cast<int64_t>(local.tm_hour) * 3600 + local.tm_min * 60 + local.tm_sec) * 1000000 + ts.tv_nsec / 1000;
    counter_start_ = SDL_GetPerformanceCounter();
    counter_hz_ = SDL_GetPerformanceFrequency();
    return true;
}

SdlPlatform::~SdlPlatform() {
    if (window_) SDL_DestroyWindow(window_);
    if (sdl_up_) SDL_Quit();
}

int64_t SdlPlatform::micros_of_day() {
    const uint64_t elapsed = SDL_GetPerformanceCounter() - counter_start_;
    // Whole seconds and the remainder are converted separately, so elapsed is never multiplied by
    // 1000000 whole, which could overflow after a long run on a fast counter.
    const auto us =
        static_cast<int64_t>(elapsed / counter_hz_ * 1000000 + (elapsed % counter_hz_) * 1000000 / counter_hz_);
    // Wrapping at 86400 seconds starts the count again after midnight.
    return (day_start_us_ + us) % (int64_t{86400} * 1000000);
}

int32_t SdlPlatform::clock_ticks() {
    // 1193182 / 65536 ticks per second.
    const int64_t ticks = micros_of_day() * 1193182 / (int64_t{65536} * 1000000);
    return static_cast<int32_t>(ticks < TICKS_PER_DAY ? ticks : TICKS_PER_DAY - 1);
}

void SdlPlatform::show(const PagePixels& page, const Palette& palette) {
    if (!window_) return;
    page_to_argb(page, palette, argb_.data());
    if (!shown_) {
        SDL_ShowWindow(window_);
        shown_ = true;
    }
    render();
}

void SdlPlatform::render() {
    if (!window_ || !shown_) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->w <= 0 || surface->h <= 0) return;
    // The scaler is set up again only when the surface size changes, as after a resize.
    if (surface->w != scaler_.out_w() || surface->h != scaler_.out_h()) scaler_.configure(surface->w, surface->h);
    const Uint32 format = surface->format->format;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    // A 32-bit surface with a whole-pixel pitch takes the scaled pixels directly, with the pitch
    // given in pixels; other formats are scaled into converted_ first and then converted by SDL.
    if ((format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) && surface->pitch % 4 == 0) {
        scaler_.scale(argb_.data(), static_cast<uint32_t*>(surface->pixels), surface->pitch / 4);
    } else {
        converted_.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
        scaler_.scale(argb_.data(), converted_.data(), surface->w);
        SDL_ConvertPixels(surface->w, surface->h, SDL_PIXELFORMAT_ARGB8888, converted_.data(), surface->w * 4, format,
                          surface->pixels, surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window_);
}

void SdlPlatform::toggle_fullscreen() {
    // The desktop full-screen flag includes the plain full-screen bit, so all of its bits are
    // compared.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!full) {
        // The windowed place and size are saved here and restored when leaving full screen.
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        // A desktop without a window manager leaves a full-screen window
        // where and as large as it was: give it the whole screen first (a
        // window manager does that anyway; the old place comes back after).
        SDL_Rect screen;
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) == 0) {
            SDL_SetWindowPosition(window_, screen.x, screen.y);
            SDL_SetWindowSize(window_, screen.w, screen.h);
        }
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        if (windowed_.w > 0) {
            SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
            SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        }
    }
    render();
}

namespace {
std::string extended(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

// The keypad's arrows and block keys when NumLock is off.
int keypad_scan(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_KP_8: return SCAN_UP;
        case SDL_SCANCODE_KP_2: return SCAN_DOWN;
        case SDL_SCANCODE_KP_4: return SCAN_LEFT;
        case SDL_SCANCODE_KP_6: return SCAN_RIGHT;
        case SDL_SCANCODE_KP_7: return 71;
        case SDL_SCANCODE_KP_9: return 73;
        case SDL_SCANCODE_KP_1: return 79;
        case SDL_SCANCODE_KP_3: return 81;
        case SDL_SCANCODE_KP_0: return 82;
        case SDL_SCANCODE_KP_PERIOD: return 83;
        default: return -1;
    }
}
}  // namespace

void SdlPlatform::on_key_down(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    const Uint16 mod = key.keysym.mod;
    // F11 or Alt+Enter toggles full screen and never reaches the game; key repeats are ignored, so
    // one press switches once.
    if (sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (mod & KMOD_ALT))) {
        if (!key.repeat) toggle_fullscreen();
        return;
    }
    // With NumLock off, keypad keys become arrows and block keys before the switch below can see
    // them.
    if ((mod & KMOD_NUM) == 0) {
        int scan = keypad_scan(key.keysym.scancode);
        if (scan >= 0) {
            keys_.push_back(extended(scan));
            return;
        }
    }
    switch (sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: keys_.push_back("\r"); return;
        case SDLK_ESCAPE: keys_.push_back("\x1b"); return;
        case SDLK_BACKSPACE: keys_.push_back("\b"); return;
        case SDLK_TAB: keys_.push_back("\t"); return;
        case SDLK_UP: keys_.push_back(extended(SCAN_UP)); return;
        case SDLK_DOWN: keys_.push_back(extended(SCAN_DOWN)); return;
        case SDLK_LEFT: keys_.push_back(extended(SCAN_LEFT)); return;
        case SDLK_RIGHT: keys_.push_back(extended(SCAN_RIGHT)); return;
        case SDLK_HOME: keys_.push_back(extended(71)); return;
        case SDLK_PAGEUP: keys_.push_back(extended(73)); return;
        case SDLK_END: keys_.push_back(extended(79)); return;
        case SDLK_PAGEDOWN: keys_.push_back(extended(81)); return;
        case SDLK_INSERT: keys_.push_back(extended(82)); return;
        case SDLK_DELETE: keys_.push_back(extended(83)); return;
        case SDLK_F12: keys_.push_back(extended(134)); return;
        default: break;
    }
    // F1 to F10 map to consecutive codes: F1 gives 59 and F10 gives 68.
    if (sym >= SDLK_F1 && sym <= SDLK_F10) keys_.push_back(extended(59 + static_cast<int>(sym - SDLK_F1)));
    // Printable keys arrive as text, in the user's keyboard layout.
}

void SdlPlatform::handle(const SDL_Event& event) {
    switch (event.type) {
        // Closing the window leaves through an exception with status 0, from inside whichever wait
        // pumped the event.
        case SDL_QUIT: throw ProgramExit{0};
        case SDL_KEYDOWN: on_key_down(event.key); break;
        case SDL_TEXTINPUT:
            for (const char* p = event.text.text; *p; ++p) {
                const auto c = static_cast<unsigned char>(*p);
                // Only printable ASCII bytes are queued, one per string; the bytes of any other
                // character are dropped.
                if (c >= 32 && c < 127) keys_.push_back(std::string(1, static_cast<char>(c)));
            }
            break;
        case SDL_WINDOWEVENT:
            // A resize or an uncovered window is redrawn from the last picture kept in argb_.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_EXPOSED)
                render();
            break;
        default: break;
    }
}

void SdlPlatform::pump_events(int timeout_ms) {
    SDL_Event event;
    // A positive timeout first waits for one event; in every case all events already queued are
    // then drained.
    if (timeout_ms > 0) {
        if (!SDL_WaitEventTimeout(&event, timeout_ms)) return;
        handle(event);
    }
    while (SDL_PollEvent(&event)) handle(event);
}

bool SdlPlatform::next_key(std::string& key) {
    if (keys_.empty()) pump_events(0);
    if (keys_.empty()) return false;
    key = keys_.front();
    keys_.pop_front();
    return true;
}

void SdlPlatform::idle(Pace pace) {
    // A key that is already waiting ends the wait at once.
    if (!keys_.empty()) return;
    // Sleep until the next tick of the fixed schedule (or the next refresh of
    // the display), or a key. The event wait counts whole milliseconds, so it
    // covers all but the last one; a precise sleep covers the rest.
    const int64_t now = micros_of_day();
    int64_t next_us;
    if (pace == Pace::tick) {
        const int64_t tick = now * 1193182 / (int64_t{65536} * 1000000);
        // This rounds up to the first whole microsecond of the next tick: after tick 0, the next
        // tick starts at 54926 us.
        next_us = ((tick + 1) * int64_t{65536} * 1000000 + 1193181) / 1193182;
    } else {
        const int64_t period = 1000000 / refresh_hz_;
        // At 60 Hz the period is 16666 us, and the next refresh is the next multiple of it.
        next_us = (now / period + 1) * period;
    }
    const int64_t remaining = next_us - now;
    if (remaining > 1500) {
        SDL_Event event;
        // The wait is one millisecond short and at most 60 ms: 20000 us remaining waits 19 ms. An
        // event ends the idle at once, after the remaining events are drained.
        if (SDL_WaitEventTimeout(&event, static_cast<int>(std::min<int64_t>((remaining - 1000) / 1000, 60)))) {
            handle(event);
            pump_events(0);
            return;
        }
    }
    // The remaining time is measured again after the event wait, and only a gap between 0 and 60
    // ms is slept.
    const int64_t left = next_us - micros_of_day();
    if (left > 0 && left < 60000) {
        struct timespec pause = {0, static_cast<long>(left) * 1000};
        nanosleep(&pause, nullptr);
    }
    pump_events(0);
}

void SdlPlatform::leave_graphics() {
    if (window_) SDL_DestroyWindow(window_);
    // Setting window_ to null keeps the destructor from destroying the window a second time, and
    // makes show and render do nothing afterwards.
    window_ = nullptr;
}

}  // namespace vorpel
