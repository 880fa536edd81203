#pragma once
// The SDL2 side of the seam: the game's window. It shows page 1 at the 4:3
// shape of the monitors of the day and sharp (see SharpScaler), drawn on the
// CPU straight into the window's surface: the picture changes at most 18
// times a second in play, and the enlargement costs about a millisecond, so
// no graphics driver is needed. It turns key presses into the game's keys
// (sdl_keys.h) and keeps the time of day in clock ticks. Waiting points sleep
// until the next key or tick. Game controllers act as keys (gamepad.h);
// while the window is minimised or has lost the focus the game holds still
// at its next waiting point, and its clock does not see the time it held;
// F12 saves the picture as shown as a PNG and never reaches the game.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "machine/platform.h"

namespace vorpel {

struct WindowState;

// How the window starts, from the settings and the command line.
struct WindowOptions {
    bool fullscreen = false;
    int width = 0;  // the window's size; 0 x 0: a whole multiple of 320 x 240 that fits the desktop
    int height = 0;
    bool pause_when_unfocused = true;
    std::string pictures_folder;                      // where F12 saves; empty: no screenshots
    std::function<void(const WindowState&)> at_wait;  // told the window at every waiting point (the settings)
};

// The window as the player left it, for the settings.
struct WindowState {
    bool fullscreen = false;
    int width = 0;  // the size when not on the whole screen
    int height = 0;
};

class SdlPlatform : public Platform {
public:
    // Opens the (still hidden) window; nullptr and a one-line reason when
    // there is no display to open it on.
    static std::unique_ptr<SdlPlatform> create(std::string& error, const WindowOptions& options = {});
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    void show(const PagePixels& page, const Palette& palette) override;
    bool next_key(Key& key) override;
    int32_t clock_ticks() override;
    void idle(Pace pace) override;
    void leave_graphics() override;

    // Microseconds since midnight on the game's time base.
    int64_t micros_of_day();

    // The window now, or as it was when the program left graphics.
    WindowState window_state() const;
    // The file the last F12 wrote; empty when none was written.
    const std::string& last_screenshot() const;

private:
    // SDL itself stays inside sdl_platform.cpp: nothing that includes this
    // header sees it.
    struct Window;
    explicit SdlPlatform(std::unique_ptr<Window> window);
    std::unique_ptr<Window> window_;
};

}  // namespace vorpel
