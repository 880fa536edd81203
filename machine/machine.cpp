#include "machine/machine.h"

#include <cmath>

namespace vorpel {

namespace {
// The keyboard buffer holds 15 keys, as the machines of the day did; keys
// typed into a full buffer are lost.
constexpr std::size_t KEY_BUFFER_CHARS = 30;

int event_of_key(Key key) {
    switch (key) {
        case Key::up: return KEY_UP;
        case Key::left: return KEY_LEFT;
        case Key::right: return KEY_RIGHT;
        case Key::down: return KEY_DOWN;
        case Key::f8: return KEY_F8;
        default: return -1;
    }
}
}  // namespace

float seconds_of_ticks(int32_t ticks) {
    // 65536 / 1193182 seconds per tick, read to the hundredth.
    double hundredths = std::floor(static_cast<double>(ticks) * 6553600.0 / 1193182.0);
    return static_cast<float>(hundredths / 100.0);
}

Machine::Machine(Platform& platform) : platform_(platform) {}

float Machine::seconds_of_day() { return seconds_of_ticks(platform_.clock_ticks()); }

bool Machine::clock_passed(float start, float limit) {
    float now = seconds_of_day();
    return now > limit || now < start;
}

void Machine::queue_key(Key key) {
    const std::string chars = key_chars(key);
    if (keys_.size() + chars.size() > KEY_BUFFER_CHARS) return;
    for (char c : chars) keys_.push_back(c);
}

void Machine::take_platform_keys() {
    Key key{};
    while (platform_.next_key(key)) {
        int ev = event_of_key(key);
        if (ev >= 0 && events_[static_cast<std::size_t>(ev)].state != EventState::disabled) {
            events_[static_cast<std::size_t>(ev)].held = true;  // one held press per event
        } else {
            queue_key(key);
        }
    }
}

void Machine::arm_timer(float period_seconds) {
    timer_start_ = platform_.clock_ticks();
    timer_period_ticks_ = static_cast<int32_t>(std::ceil(period_seconds * 1193182.0 / 65536.0));
}

void Machine::check_timer() {
    Event& timer = events_[TIMER_EVENT];
    if (timer.state == EventState::disabled || timer_period_ticks_ <= 0) return;
    int32_t now = platform_.clock_ticks();
    // A clock that went back (midnight) counts as the period having passed.
    if (now - timer_start_ >= timer_period_ticks_ || now < timer_start_) {
        timer.held = true;
        timer_start_ = now;
    }
}

void Machine::run_handler(EventId event) {
    Event& e = events_[event];
    e.held = false;
    // While its handler runs, the event holds presses as if suspended; it is
    // live again when the handler ends, also when the handler leaves by a jump.
    struct Guard {
        Machine& m;
        Event& e;
        ~Guard() {
            m.in_handler_ = false;
            if (e.state == EventState::suspended) e.state = EventState::enabled;
        }
    } guard{*this, e};
    in_handler_ = true;
    e.state = EventState::suspended;
    if (e.handler) e.handler();
}

void Machine::run_handlers() {
    if (in_handler_) return;
    for (int ev = 0; ev < EVENT_COUNT; ++ev) {
        Event& e = events_[static_cast<std::size_t>(ev)];
        if (e.state == EventState::enabled && e.held) run_handler(static_cast<EventId>(ev));
    }
}

void Machine::service_events() {
    take_platform_keys();
    check_timer();
    run_handlers();
}

void Machine::install_handler(EventId event, std::function<void()> handler) {
    events_[event].handler = std::move(handler);
}

void Machine::enable_event(EventId event) {
    events_[event].state = EventState::enabled;
    // A press held while suspended is delivered as soon as its event is live.
    if (events_[event].held && !in_handler_) run_handler(event);
}

void Machine::suspend_event(EventId event) {
    if (events_[event].state == EventState::disabled) return;  // suspending a disabled event leaves it off
    events_[event].state = EventState::suspended;
}

void Machine::disable_event(EventId event) {
    events_[event].state = EventState::disabled;
    events_[event].held = false;  // disabling drops what a suspended event held
}

std::string Machine::poll_key() {
    service_events();
    if (keys_.empty()) return "";
    std::string key(1, keys_.front());
    keys_.pop_front();
    if (key[0] == '\0' && !keys_.empty()) {
        key.push_back(keys_.front());
        keys_.pop_front();
    }
    return key;
}

char Machine::wait_key() {
    for (;;) {
        service_events();
        if (!keys_.empty()) {
            char c = keys_.front();
            keys_.pop_front();
            return c;
        }
        wait_point_for_key();
    }
}

void Machine::drain_keys() {
    while (!poll_key().empty()) {}
}

void Machine::show_if_changed() {
    if (display.take_shown_changed()) platform_.show(display.page(1), display.palette());
}

void Machine::wait_point(Pace pace) {
    show_if_changed();
    platform_.idle(pace);
    service_events();
}

void Machine::wait_point_for_key() {
    show_if_changed();
    std::optional<int32_t> until;
    // The timer fires when its period has passed since it was armed, or at
    // midnight, when the count starts again (check_timer).
    if (events_[TIMER_EVENT].state != EventState::disabled && timer_period_ticks_ > 0) {
        const int64_t due = int64_t{timer_start_} + timer_period_ticks_;
        until = static_cast<int32_t>(due < TICKS_PER_DAY ? due : 0);
    }
    platform_.idle_for_key(until);
    service_events();
}

std::string Machine::wait_any_key() {
    for (;;) {
        std::string k = poll_key();
        if (!k.empty()) return k;
        wait_point_for_key();
    }
}

void Machine::wait_until_after(float start, float limit) {
    while (!clock_passed(start, limit)) wait_point();
}

void Machine::wait_for_next_tick(float since) { wait_until_after(since, since); }

}  // namespace vorpel
