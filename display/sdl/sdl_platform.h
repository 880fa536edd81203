#pragma once
// The SDL2 side of the seam: the game's window. It shows page 1 at the 4:3
// shape of the monitors of the day and sharp (see SharpScaler), drawn on the
// CPU straight into the window's surface: the picture changes at most 18
// times a second in play, and the enlargement costs about a millisecond, so
// no graphics driver is needed. It turns key presses into the keyboard codes
// of the day and keeps the time of day in clock ticks. Waiting points sleep
// until the next key or tick.

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "display/platform.h"
#include "display/sharp_scaler.h"

namespace vorpel {

// Page attributes through the palette to 0xAARRGGBB pixels, 320 x 200.
void page_to_argb(const PagePixels& page, const Palette& palette, uint32_t* out);

class SdlPlatform : public Platform {
public:
    // Opens the (still hidden) window; nullptr and a one-line reason when
    // there is no display to open it on.
    static std::unique_ptr<SdlPlatform> create(std::string& error);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    void show(const PagePixels& page, const Palette& palette) override;
    bool next_key(std::string& key) override;
    int32_t clock_ticks() override;
    void idle(Pace pace) override;
    void leave_graphics() override;

    // Microseconds since midnight on the game's time base.
    int64_t micros_of_day();

private:
    SdlPlatform() = default;
    bool open(std::string& error);
    void pump_events(int timeout_ms);
    void handle(const SDL_Event& event);
    void on_key_down(const SDL_KeyboardEvent& key);
    void render();
    void toggle_fullscreen();

    SDL_Window* window_ = nullptr;
    SharpScaler scaler_;
    std::vector<uint32_t> converted_;  // for a window surface that is not 32-bit XRGB
    bool shown_ = false;
    SDL_Rect windowed_{0, 0, 0, 0};  // the window's place before it went full screen
    bool sdl_up_ = false;
    std::vector<uint32_t> argb_;
    std::deque<std::string> keys_;
    int64_t day_start_us_ = 0;    // time of day at start-up
    uint64_t counter_start_ = 0;  // performance counter at start-up
    uint64_t counter_hz_ = 1;
    int refresh_hz_ = 60;  // the display's refresh rate, for Pace::refresh
};

}  // namespace vorpel
