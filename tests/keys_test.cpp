// The game's keys: the characters the game reads for each, and the names by
// which the runner's scripts and the browser give them.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "machine/platform.h"
#include "runner/headless/script.h"
#include "web/browser/browser_keys.h"

namespace vorpel {
namespace {

using namespace std::string_literals;

// Each plain key reads as its one character, and each extended key as a zero byte followed by its
// scan-code character. The s literals keep that leading NUL, which a plain char literal would cut
// off, so f1 compares as two bytes, a zero and ';'.
TEST(Keys, TheGameReadsTheCharacterOrAZeroThenTheScanCode) {
    const struct {
        Key key;
        std::string chars;
    } table[] = {
        {Key::backspace, "\b"}, {Key::tab, "\t"},        {Key::enter, "\r"},      {Key::escape, "\x1b"},
        {Key::space, " "},      {key_of_char('a'), "a"}, {key_of_char('~'), "~"}, {key_of_char('\xE9'), "\xE9"},
        {Key::f1, "\0;"s},      {Key::f5, "\0?"s},       {Key::f8, "\0B"s},       {Key::f10, "\0D"s},
        {Key::home, "\0G"s},    {Key::up, "\0H"s},       {Key::page_up, "\0I"s},  {Key::left, "\0K"s},
        {Key::right, "\0M"s},   {Key::end, "\0O"s},      {Key::down, "\0P"s},     {Key::page_down, "\0Q"s},
        {Key::insert, "\0R"s},  {Key::del, "\0S"s},
    };
    for (const auto& row : table) {
        EXPECT_EQ(key_chars(row.key), row.chars) << static_cast<int>(row.key);
        // A key counts as extended exactly when its characters run to two, so key_chars and
        // is_extended must agree on every row.
        EXPECT_EQ(is_extended(row.key), row.chars.size() == 2) << static_cast<int>(row.key);
    }
}

// Script names are case-sensitive. Named keys are upper case and any other printable character
// names itself. A blank, an empty name, DEL and a byte over 127 name nothing, and neither do F1 or
// HOME, although those keys exist.
TEST(Keys, ScriptNames) {
    const struct {
        const char* name;
        std::optional<Key> key;
    } table[] = {
        {"UP", Key::up},         {"DOWN", Key::down},     {"LEFT", Key::left},     {"RIGHT", Key::right},
        {"F8", Key::f8},         {"ENTER", Key::enter},   {"ESC", Key::escape},    {"BACKSPACE", Key::backspace},
        {"TAB", Key::tab},       {"SPACE", Key::space},   {"a", key_of_char('a')}, {"!", key_of_char('!')},
        {"~", key_of_char('~')}, {"#", key_of_char('#')}, {" ", std::nullopt},  // a blank is no name
        {"", std::nullopt},      {"up", std::nullopt},    {"F1", std::nullopt},    {"HOME", std::nullopt},
        {"\x7f", std::nullopt},  {"\xE9", std::nullopt},
    };
    // The optionals compare whole, so a nullopt row demands that the name give no key at all.
    for (const auto& row : table) EXPECT_EQ(key_of_script_name(row.name), row.key) << '"' << row.name << '"';
}

// Browser names are the DOM key values, matched with case. F5, F11 and F12 are left to the browser
// or the page, and a multi-byte name such as the two bytes of é is refused rather than read as a
// character.
TEST(Keys, BrowserNames) {
    const struct {
        const char* name;
        std::optional<Key> key;
    } table[] = {
        {"ArrowUp", Key::up},
        {"ArrowDown", Key::down},
        {"ArrowLeft", Key::left},
        {"ArrowRight", Key::right},
        {"Home", Key::home},
        {"PageUp", Key::page_up},
        {"End", Key::end},
        {"PageDown", Key::page_down},
        {"Insert", Key::insert},
        {"Delete", Key::del},
        {"F1", Key::f1},
        {"F4", Key::f4},
        {"F6", Key::f6},
        {"F8", Key::f8},
        {"F10", Key::f10},
        {"Enter", Key::enter},
        {"Escape", Key::escape},
        {"Backspace", Key::backspace},
        {"Tab", Key::tab},
        {" ", Key::space},
        {"a", key_of_char('a')},
        {"Z", key_of_char('Z')},
        {"~", key_of_char('~')},
        {"F5", std::nullopt},   // reload: the browser's
        {"F11", std::nullopt},  // full screen: the page's
        {"F12", std::nullopt},
        {"Shift", std::nullopt},
        {"Unidentified", std::nullopt},
        {"\xC3\xA9", std::nullopt},  // é
        {"", std::nullopt},
        {"arrowup", std::nullopt},
    };
    for (const auto& row : table) EXPECT_EQ(key_of_browser_name(row.name), row.key) << '"' << row.name << '"';
}

// The page keeps from the browser exactly the keys named in this list.
TEST(Keys, TheBrowsersListNamesEveryKeyOnce) {
    std::istringstream lines(browser_key_names());
    std::set<std::string> names;
    std::set<Key> keys;
    std::string name;
    // The list has one name per line. Each name must be new, must parse back to a key, and that
    // key must not have come from an earlier name.
    while (std::getline(lines, name)) {
        EXPECT_TRUE(names.insert(name).second) << "twice: \"" << name << '"';
        const std::optional<Key> key = key_of_browser_name(name);
        // This is an ASSERT rather than an EXPECT because the next line dereferences the key.
        ASSERT_TRUE(key) << "no key: \"" << name << '"';
        EXPECT_TRUE(keys.insert(*key).second) << "a second name for the key of \"" << name << '"';
    }
    // The 95 printable characters run from ' ' to '~' and include the space, whose browser name is
    // a single blank.
    EXPECT_EQ(names.size(), 23u + 95u);  // the named keys and the printable characters
    for (char c = ' '; c <= '~'; ++c) EXPECT_EQ(names.count(std::string(1, c)), 1u) << c;
}

}  // namespace
}  // namespace vorpel
