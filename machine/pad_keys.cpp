/*
 * Turns pad buttons and stick positions into the game's keys, pushed onto the caller's deque.
 * Buttons other than arrows push their key once, on the way down. D-pad arrows and each pad's
 * stick direction are kept in held_, in the order pressed, and only the last one repeats, when the
 * caller calls repeat with the time.
 */
#include "machine/pad_keys.h"

#include <algorithm>
#include <cstdlib>

namespace vorpel {

// dpad_right, and any value outside the enumeration, falls out of the switch to the right arrow,
// so every path returns a key.
Key key_of_pad_button(PadButton button) {
    switch (button) {
        case PadButton::a: return Key::enter;
        case PadButton::b: return Key::escape;
        case PadButton::back: return Key::f8;
        case PadButton::start: return key_of_char('1');
        case PadButton::dpad_up: return Key::up;
        case PadButton::dpad_down: return Key::down;
        case PadButton::dpad_left: return Key::left;
        case PadButton::dpad_right: break;
    }
    return Key::right;
}

void PadKeys::button(int32_t pad, PadButton button, bool down, int64_t now_us, std::deque<Key>& keys) {
    const Key key = key_of_pad_button(button);
    if (is_arrow(key)) {
        if (down)
            press(pad, static_cast<int>(button), key, now_us, keys);
        else
            release(pad, static_cast<int>(button), now_us);
    } else if (down) {
        keys.push_back(key);
    }
}

void PadKeys::stick(int32_t pad, int x, int y, int64_t now_us, std::deque<Key>& keys) {
    std::optional<Key>& stick = sticks_[pad];
    const int ax = std::abs(x), ay = std::abs(y);
    std::optional<Key> held = stick;
    // Between STICK_RELEASE and STICK_PRESS the held direction stays as it was: a stick coming
    // back from 20000 to 14000 still holds its arrow, and lets it go only below 12000.
    if (std::max(ax, ay) < STICK_RELEASE) {
        held.reset();
    } else if (std::max(ax, ay) >= STICK_PRESS) {
        // The axis pushed further decides: a diagonal is no arrow key.
        held = ax > ay ? (x > 0 ? Key::right : Key::left) : (y > 0 ? Key::down : Key::up);
    }
    // Only a change of direction releases and presses, so a stick held still does not push its
    // arrow again.
    if (held == stick) return;
    if (stick) release(pad, STICK, now_us);
    stick = held;
    if (held) press(pad, STICK, *held, now_us, keys);
}

void PadKeys::forget(int32_t pad) {
    sticks_.erase(pad);
    held_.erase(std::remove_if(held_.begin(), held_.end(), [pad](const Held& h) { return h.pad == pad; }), held_.end());
}

void PadKeys::press(int32_t pad, int source, Key key, int64_t now_us, std::deque<Key>& keys) {
    // Dropping this source's earlier hold first means a source never holds two keys; the new key
    // goes last, so it is the one that repeats, first after the full delay.
    release(pad, source, now_us);
    held_.push_back({pad, source, key});
    keys.push_back(key);
    next_repeat_us_ = now_us + PAD_REPEAT_DELAY_US;
}

void PadKeys::release(int32_t pad, int source, int64_t now_us) {
    const auto it =
        std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.pad == pad && h.source == source; });
    if (it == held_.end()) return;
    const bool was_repeating = it + 1 == held_.end();
    held_.erase(it);
    // A direction still held takes over the repeat, after the first delay,
    // as a keyboard does when the key it repeated is let go.
    if (was_repeating) next_repeat_us_ = now_us + PAD_REPEAT_DELAY_US;
}

void PadKeys::repeat(int64_t now_us, std::deque<Key>& keys) {
    if (held_.empty() || now_us < next_repeat_us_) return;
    keys.push_back(held_.back().key);
    // The interval is added to the due time, not to now, so the pace holds when repeat runs a
    // little late: due at 1000000, called at 1005000, the next is due at 1091743.
    next_repeat_us_ += PAD_REPEAT_INTERVAL_US;
    // After a late wake the repeats are not caught up in a burst.
    if (next_repeat_us_ <= now_us) next_repeat_us_ = now_us + PAD_REPEAT_INTERVAL_US;
}

}  // namespace vorpel
