#pragma once
// The browser's side of the seam: the game as a web page. The picture goes
// onto the page's canvas (id "screen"), 320 x 200 pixels through the palette,
// one image put per show; the page scales it. Key presses become the game's
// keys by their names (browser_keys.h), and so do the page's touch controls,
// which press keys by the same names; the Gamepad API's pads go through the
// machine's pad table (machine/pad_keys.h). The time of day is read once and
// carried on by the monotonic clock. Every waiting point hands control back
// to the browser until the next tick, the next key or (for the credits) the
// next animation frame: the page never spins. While the page is hidden, the
// game holds still at its next waiting point, and the time away is taken off
// its clock, as the window does while it is minimised.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>

#include "machine/pad_keys.h"
#include "machine/platform.h"

namespace vorpel {

class WebPlatform : public Platform {
public:
    WebPlatform();

    void show(const PagePixels& page, const Palette& palette) override;
    bool next_key(Key& key) override;
    int32_t clock_ticks() override;
    void idle(Pace pace) override;
    void idle_for_key(std::optional<int32_t> until) override;
    void leave_graphics() override;
    void input_mode(InputMode mode) override;

    // Microseconds since midnight on the game's time base.
    int64_t micros_of_day() const;

    // Called at every waiting point, before the wait: the program's own
    // errands for the page, done on the game's side, never while it waits.
    void at_wait(std::function<void()> errand) { at_wait_ = std::move(errand); }

private:
    // Every waiting point's start: the page's errands, then, while the page
    // is hidden, the hold.
    void hold_while_hidden();
    int64_t elapsed_us() const;
    void read_pads();

    int64_t day_start_us_ = 0;        // time of day at start-up
    int64_t monotonic_start_us_ = 0;  // the monotonic clock at start-up
    int64_t held_us_ = 0;             // time spent hidden, kept off the time base
    std::array<uint8_t, SCREEN_W * SCREEN_H * 4> rgba_{};
    PadKeys pads_;
    std::map<int32_t, uint32_t> pad_buttons_;  // the buttons each pad held at the last look, by index
    std::deque<Key> pad_keys_;                 // the keys the pads made, not yet read
    std::function<void()> at_wait_;
};

}  // namespace vorpel
