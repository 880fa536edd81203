#include "web/browser/web_platform.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string_view>

#include "machine/time_of_day.h"
#include "video/page_colours.h"
#include "web/browser/browser_keys.h"

// The page's half of the seam, in web_platform.js.
extern "C" {
void vorpel_web_open(const char* key_names);
void vorpel_web_show(const uint8_t* rgba);
int vorpel_web_next_key(char* name, int size);
void vorpel_web_wait(int milliseconds, int until_refresh);
int vorpel_web_hidden();
void vorpel_web_hold();
int vorpel_web_pads_seen();
int vorpel_web_pads(int32_t* state, int max_pads);
void vorpel_web_input_mode(int mode);
void vorpel_web_leave();
}

namespace vorpel {

namespace {
int64_t monotonic_us() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What vorpel_web_pads writes of each pad: its index, the bits of the
// standard buttons pressed, and the left stick's x and y.
constexpr int PAD_FIELDS = 4;
constexpr int MOST_PADS = 4;  // the Gamepad API's usual limit
constexpr int STANDARD_BUTTONS = 17;

// A browser timer's wait from `now` until `then`, rounded up to whole
// milliseconds, at least one.
int milliseconds_until(int64_t now, int64_t then) {
    const int64_t ms = (then - now + 999) / 1000;
    return static_cast<int>(ms < 1 ? 1 : ms);
}
}  // namespace

WebPlatform::WebPlatform() {
    // The time base: the time of day read once, then carried on by the
    // monotonic clock, so that ticks follow a fixed schedule without drift.
    day_start_us_ = local_micros_of_day();
    monotonic_start_us_ = monotonic_us();
    vorpel_web_open(browser_key_names().c_str());
}

int64_t WebPlatform::elapsed_us() const { return monotonic_us() - monotonic_start_us_ - held_us_; }

int64_t WebPlatform::micros_of_day() const { return (day_start_us_ + elapsed_us()) % MICROS_PER_DAY; }

int32_t WebPlatform::clock_ticks() { return ticks_at(micros_of_day()); }

void WebPlatform::show(const PagePixels& page, const Palette& palette) {
    // The canvas takes bytes in the order red, green, blue, alpha.
    for (std::size_t i = 0; i < page.size(); ++i) {
        const uint32_t rgb = colour_of(palette, page[i]);
        rgba_[4 * i] = static_cast<uint8_t>(rgb >> 16);
        rgba_[4 * i + 1] = static_cast<uint8_t>(rgb >> 8);
        rgba_[4 * i + 2] = static_cast<uint8_t>(rgb);
        rgba_[4 * i + 3] = 0xFF;
    }
    vorpel_web_show(rgba_.data());
}

void WebPlatform::read_pads() {
    std::array<int32_t, PAD_FIELDS * MOST_PADS> state{};
    const int count = vorpel_web_pads(state.data(), MOST_PADS);
    const int64_t now = elapsed_us();
    std::map<int32_t, uint32_t> seen;
    for (int p = 0; p < count && p < MOST_PADS; ++p) {
        const int32_t* pad = &state[static_cast<std::size_t>(p * PAD_FIELDS)];
        const int32_t index = pad[0];
        const uint32_t buttons = static_cast<uint32_t>(pad[1]);
        const uint32_t before = pad_buttons_.count(index) ? pad_buttons_[index] : 0;
        for (int b = 0; b < STANDARD_BUTTONS; ++b) {
            const uint32_t bit = 1u << b;
            if ((buttons & bit) == (before & bit)) continue;
            if (const std::optional<PadButton> button = pad_button_of_browser(b))
                pads_.button(index, *button, (buttons & bit) != 0, now, pad_keys_);
        }
        pads_.stick(index, pad[2], pad[3], now, pad_keys_);
        seen[index] = buttons;
    }
    for (const auto& [index, buttons] : pad_buttons_)
        if (!seen.count(index)) pads_.forget(index);
    pad_buttons_ = std::move(seen);
    pads_.repeat(now, pad_keys_);
}

bool WebPlatform::next_key(Key& key) {
    read_pads();
    if (!pad_keys_.empty()) {
        key = pad_keys_.front();
        pad_keys_.pop_front();
        return true;
    }
    // The page hands on only the names it was given, all far shorter than this.
    char name[32];
    for (;;) {
        const int length = vorpel_web_next_key(name, static_cast<int>(sizeof name));
        if (length < 0) return false;
        if (const std::optional<Key> known =
                key_of_browser_name(std::string_view(name, static_cast<std::size_t>(length)))) {
            key = *known;
            return true;
        }
    }
}

void WebPlatform::hold_while_hidden() {
    if (at_wait_) at_wait_();
    if (vorpel_web_hidden()) {
        // Hold still until shown again; the game's clock does not see the
        // time away, so nothing catches up and no timer fires meanwhile, and
        // a pad left alone meanwhile does not come back repeating.
        const int64_t start = monotonic_us();
        pads_.release_all();
        vorpel_web_hold();
        held_us_ += monotonic_us() - start;
    }
}

void WebPlatform::idle(Pace pace) {
    hold_while_hidden();
    // Until the next tick of the fixed schedule; the browser's timers count
    // whole milliseconds, so the wait is rounded up: waking a little late
    // finds the new tick begun, waking early would only wait again.
    const int64_t now = micros_of_day();
    vorpel_web_wait(milliseconds_until(now, next_tick_micros(now)), pace == Pace::refresh ? 1 : 0);
}

void WebPlatform::idle_for_key(std::optional<int32_t> until) {
    // A pad's buttons come by no event: while one is about, it is read
    // every tick.
    if (vorpel_web_pads_seen()) {
        idle(Pace::tick);
        return;
    }
    hold_while_hidden();
    // Until the tick asked for begins, or a key (or the page hidden, or an
    // errand of the page's) wakes the wait; without a tick to wait for, a
    // minute at a time. The menu thus wakes once in its five idle seconds
    // instead of ninety times.
    constexpr int64_t LONGEST_US = int64_t{60} * 1000000;
    const int64_t now = micros_of_day();
    int64_t wake = now + LONGEST_US;
    if (until) {
        int64_t due = tick_start_micros(*until);
        if (due <= now) due += MICROS_PER_DAY;  // past midnight
        wake = std::min(wake, due);
    }
    vorpel_web_wait(milliseconds_until(now, wake), 0);
}

void WebPlatform::input_mode(InputMode mode) { vorpel_web_input_mode(static_cast<int>(mode)); }

void WebPlatform::leave_graphics() { vorpel_web_leave(); }

}  // namespace vorpel
