/*
 * Translates browser input into the game's vocabulary: KeyboardEvent.key names become keys, and
 * standard-layout gamepad indices become pad buttons. It also lists every key name it accepts,
 * which the page's script learns. Named keys come from one table. Any other single character is
 * passed to key_of_char when is_printable accepts it.
 */
#include "web/browser/browser_keys.h"

namespace vorpel {

namespace {
// The named keys; any other key of the game is a printable character, named
// by itself.
struct BrowserKey {
    const char* name;
    Key key;
};
// Searched by exact, case-sensitive comparison, and listed by browser_key_names in this order.
constexpr BrowserKey BROWSER_KEYS[] = {
    {"ArrowUp", Key::up},     {"ArrowDown", Key::down},
    {"ArrowLeft", Key::left}, {"ArrowRight", Key::right},
    {"Home", Key::home},      {"PageUp", Key::page_up},
    {"End", Key::end},        {"PageDown", Key::page_down},
    {"Insert", Key::insert},  {"Delete", Key::del},
    {"F1", Key::f1},          {"F2", Key::f2},
    {"F3", Key::f3},          {"F4", Key::f4},
    {"F6", Key::f6},          {"F7", Key::f7},
    {"F8", Key::f8},          {"F9", Key::f9},
    {"F10", Key::f10},        {"Enter", Key::enter},
    {"Escape", Key::escape},  {"Backspace", Key::backspace},
    {"Tab", Key::tab},
};
}  // namespace

std::optional<Key> key_of_browser_name(std::string_view name) {
    for (const BrowserKey& k : BROWSER_KEYS)
        if (name == k.name) return k.key;
    // A longer name missing from the table, such as "Shift", gives nothing.
    if (name.size() == 1 && is_printable(name[0])) return key_of_char(name[0]);
    return std::nullopt;
}

std::optional<PadButton> pad_button_of_browser(int index) {
    // https://w3c.github.io/gamepad/#remapping: the standard layout's order.
    switch (index) {
        case 0: return PadButton::a;
        case 1: return PadButton::b;
        case 8: return PadButton::back;
        case 9: return PadButton::start;
        case 12: return PadButton::dpad_up;
        case 13: return PadButton::dpad_down;
        case 14: return PadButton::dpad_left;
        case 15: return PadButton::dpad_right;
        // Indices left out, such as 2, 3 or any negative one, give nothing.
        default: return std::nullopt;
    }
}

std::string browser_key_names() {
    std::string names;
    for (const BrowserKey& k : BROWSER_KEYS) names += std::string(k.name) + "\n";
    // Adds the 95 characters from space to tilde, each as its own name.
    for (char c = ' '; c <= '~'; ++c) names += std::string(1, c) + "\n";
    return names;
}

}  // namespace vorpel
