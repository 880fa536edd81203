#pragma once
// The machine as the game sees it: the paged display, the keyboard with its
// key events, the time-of-day clock and the 5-second timer, all over one
// Platform. Key and timer events follow the game's event model: each event is
// disabled, enabled or suspended; a press of an enabled or suspended event is
// held (one per event) and its handler runs at the next step boundary where
// the event is enabled, one handler at a time and each to completion.
// Step boundaries are the calls of service_events, poll_key, wait_key and
// wait_point, and the enabling of an event.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "machine/platform.h"
#include "video/display.h"

namespace vorpel {

enum EventId { KEY_UP = 0, KEY_LEFT, KEY_RIGHT, KEY_DOWN, KEY_F8, TIMER_EVENT, EVENT_COUNT };
enum class EventState { disabled, enabled, suspended };

class Machine {
public:
    explicit Machine(Platform& platform);

    Display display;
    Platform& platform() { return platform_; }

    // --- clock ---------------------------------------------------------
    // Seconds since midnight in hundredths, advancing once per clock tick.
    float seconds_of_day();
    // True once the clock has passed `limit`, or has gone back before `start`
    // (midnight came between): a wait started at `start` must end then.
    bool clock_passed(float start, float limit);

    // --- keyboard ------------------------------------------------------
    // The next waiting key ("" when none): one character, or two for an
    // extended key ("\0" and the scan code).
    std::string poll_key();
    // Blocks until a character is there and returns it; an extended key gives
    // its two characters on two successive reads.
    char wait_key();
    // Discards every waiting key.
    void drain_keys();

    // --- events --------------------------------------------------------
    void install_handler(EventId event, std::function<void()> handler);
    void enable_event(EventId event);
    void suspend_event(EventId event);
    void disable_event(EventId event);
    EventState event_state(EventId event) const { return events_[event].state; }
    // Starts the timer's count afresh with this period; the timer must also be
    // enabled to fire.
    void arm_timer(float period_seconds);

    // A step boundary: take what the platform has brought, run due handlers.
    void service_events();
    // One pass of a waiting loop: show the picture if it changed, let the
    // platform idle until a key or the next tick, then service events.
    void wait_point(Pace pace = Pace::tick);
    // A waiting point where only a key or the timer event can change
    // anything: the platform may sleep until one comes (Platform::idle_for_key).
    void wait_point_for_key();
    // Waiting loops built on wait_point.
    std::string wait_any_key();                       // polls until a key comes; returns it
    void wait_until_after(float start, float limit);  // until clock_passed(start, limit)
    // Until the clock reads later than `since` (or earlier, past midnight):
    // the next clock tick, when `since` is the clock's present reading.
    void wait_for_next_tick(float since);

private:
    // Every waiting point first shows page 1, when it or the palette changed.
    void show_if_changed();

    struct Event {
        EventState state = EventState::disabled;
        bool held = false;
        std::function<void()> handler;
    };
    void take_platform_keys();
    void check_timer();
    void run_handlers();
    void run_handler(EventId event);
    void queue_key(Key key);

    Platform& platform_;
    std::array<Event, EVENT_COUNT> events_{};
    std::deque<char> keys_;  // the keyboard buffer, extended keys as two characters
    bool in_handler_ = false;
    int32_t timer_start_ = 0;
    int32_t timer_period_ticks_ = 0;
};

// Tells the platform what the game waits for while it lives, and that it
// waits for keys again when it ends, also when the wait is left by a jump.
class InputModeScope {
public:
    InputModeScope(Machine& machine, InputMode mode) : platform_(machine.platform()) { platform_.input_mode(mode); }
    ~InputModeScope() { platform_.input_mode(InputMode::keys); }
    InputModeScope(const InputModeScope&) = delete;
    InputModeScope& operator=(const InputModeScope&) = delete;

private:
    Platform& platform_;
};

// Clock readings from the tick count (hundredths of a second since midnight).
float seconds_of_ticks(int32_t ticks);

}  // namespace vorpel
