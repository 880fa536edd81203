#pragma once
// The SDL2 side of the seam: the game's window. It shows page 1 at the 4:3
// shape of the monitors of the day and sharp (see SharpScaler), drawn on the
// CPU straight into the window's surface: the picture changes at most 18
// times a second in play, and the enlargement costs about a millisecond, so
// no graphics driver is needed. It turns key presses into the keyboard codes
// of the day and keeps the time of day in clock ticks. Waiting points sleep
// until the next key or tick.

#include <cstdint>
#include <memory>
#include <string>

#include "display/platform.h"

namespace vorpel {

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
    // SDL itself stays inside sdl_platform.cpp: nothing that includes this
    // header sees it.
    struct Window;
    explicit SdlPlatform(std::unique_ptr<Window> window);
    std::unique_ptr<Window> window_;
};

}  // namespace vorpel
