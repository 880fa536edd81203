// Typing a line: the keys and what they make of the entry, and what the
// panel, the prompt and the 12-character window show.

#include <gtest/gtest.h>

#include "text/line_input.h"
#include "text_screen.h"

namespace vorpel {
namespace {

using testing::glyph_at;
using testing::glyphs_at;
using testing::glyphs_of;
using testing::KeyFeed;
using testing::marked_banks;
using testing::typed;

const Key ENTER = Key::enter;
const Key ESC = Key::escape;
const Key BACKSPACE = Key::backspace;
const Key UP = Key::up;
const Key F8 = Key::f8;
const Key A = key_of_char('a');
const std::string PROMPT = "FILE NAME:\xB3";
constexpr int ROW = 96;
// Together with ROW, it gives the place the 12-character window's glyphs are read from.
constexpr int WINDOW = 151;  // the first glyph of the window

TEST(LineInput, KeysMakeTheEntry) {
    struct Case {
        const char* what;
        std::vector<Key> keys;
        float max_length;
        std::string result;
    };
    // Backspace as the first key is swallowed and leaves the entry empty. With a maximum of 2, A
    // takes one place and Up's two characters need two, so only the first, the NUL, is kept.
    const Case cases[] = {
        {"letters are upper-cased", typed("ab", {ENTER}), 40, "AB"},
        {"Esc gives nothing whatever was typed", typed("ab", {ESC}), 40, ""},
        {"Enter on nothing gives nothing", {ENTER}, 40, ""},
        {"only a..z change case", typed("a{1!~\t", {ENTER}), 40, "A{1!~\t"},
        {"backspace as the first key is swallowed", {BACKSPACE, BACKSPACE, key_of_char('x'), ENTER}, 40, "X"},
        {"backspace removes the last character", typed("abc", {BACKSPACE, ENTER}), 40, "AB"},
        {"keys beyond the maximum are ignored", typed("abcdefghijkl", {ENTER}), 10, "ABCDEFGHIJ"},
        {"backspace still works at the maximum", typed("abcdefghijk", {BACKSPACE, key_of_char('z'), ENTER}), 10,
         "ABCDEFGHIZ"},
        {"the maximum is rounded half to even (2.5 -> 2)", typed("abcde", {ENTER}), 2.5f, "AB"},
        {"the maximum is rounded half to even (3.5 -> 4)", typed("abcde", {ENTER}), 3.5f, "ABCD"},
        {"an extended key is two characters", {UP, F8, ENTER}, 40, std::string("\0H\0B", 4)},
        {"half an extended key fits the last place", {A, UP, ENTER}, 2, std::string("A\0", 2)},
    };
    for (const Case& c : cases) {
        KeyFeed feed(c.keys);
        EXPECT_EQ(input_line(feed.machine, marked_banks(), PROMPT, c.max_length), c.result) << c.what;
        // Every key must be read, so the prompt reads exactly up to the Enter or Esc that ends it
        // and no further.
        EXPECT_TRUE(feed.keys.empty()) << c.what << ": keys left unread";
    }
}

// The platform hears that a line of text is awaited for exactly as long as
// the prompt waits, also when the prompt is given up.
TEST(LineInput, ThePlatformHearsThatTextIsAwaitedWhileThePromptWaits) {
    struct ModePlatform : HeadlessPlatform {
        std::vector<InputMode> modes;
        // Records each mode the prompt asks for, in order.
        void input_mode(InputMode mode) override { modes.push_back(mode); }
    };
    // Both ways of ending the prompt must switch the mode back.
    for (const Key last : {ENTER, ESC}) {
        ModePlatform platform;
        Machine machine(platform);
        machine.display.open_display();
        std::deque<Key> keys{A, last};
        std::vector<InputMode> while_waiting;
        platform.idle_limit = 1000;
        // Each idle pass first records the mode in force, counting no call yet as keys, then
        // presses the next key, so the prompt waits at least one idle pass between keys.
        platform.on_idle = [&] {
            while_waiting.push_back(platform.modes.empty() ? InputMode::keys : platform.modes.back());
            if (!keys.empty()) {
                platform.press(keys.front());
                keys.pop_front();
            }
        };
        input_line(machine, marked_banks(), PROMPT, 40);
        // Exactly two switches: text on entering the prompt, keys on leaving it.
        EXPECT_EQ(platform.modes, (std::vector<InputMode>{InputMode::text, InputMode::keys}));
        ASSERT_FALSE(while_waiting.empty());
        // No idle pass fell outside the text mode, so the switch to text comes before the first
        // wait and the switch back after the last.
        for (const InputMode m : while_waiting) EXPECT_EQ(m, InputMode::text);
    }
}

TEST(LineInput, KeysTypedBeforeThePromptAreDiscarded) {
    KeyFeed feed({A, ENTER});
    feed.platform.type("zz");
    feed.platform.press(ENTER);
    // "A" rather than "ZZ" or an empty entry shows that both the queued letters and the early
    // Enter were dropped.
    EXPECT_EQ(input_line(feed.machine, marked_banks(), PROMPT, 40), "A");
}

TEST(LineInput, DrawsThePanelAndThePromptThenPresents) {
    KeyFeed feed({ESC});
    input_line(feed.machine, marked_banks(), PROMPT, 40);
    // With only Esc, the first picture is the only one.
    ASSERT_EQ(feed.shown.size(), 1u);
    const PagePixels& shown = feed.shown[0];
    EXPECT_EQ(glyphs_at(shown, 72, ROW, 11), glyphs_of(PROMPT)) << "the prompt stands from x = 72";
    EXPECT_EQ(glyph_at(shown, 152, ROW), 52) << "the cursor ends it";
    // The panel covers x 56..263, y 80..119 and nothing more.
    EXPECT_EQ(shown[80 * SCREEN_W + 56], 2);
    EXPECT_EQ(shown[119 * SCREEN_W + 263], 2);
    EXPECT_EQ(shown[79 * SCREEN_W + 56], 0);
    EXPECT_EQ(shown[119 * SCREEN_W + 264], 0);
}

TEST(LineInput, TheWindowShowsTheLastTwelveThenCursorAndBlank) {
    KeyFeed feed(typed("ABCDEFGHIJKLMNO", {BACKSPACE, ESC}));  // 15 characters
    input_line(feed.machine, marked_banks(), PROMPT, 40);
    // shown[k] is the picture after k keys.
    ASSERT_EQ(feed.shown.size(), 17u);
    // 14 glyphs: the last 12 characters, then the cursor, then the trailing blank.
    EXPECT_EQ(glyphs_at(feed.shown[15], WINDOW, ROW, 14), glyphs_of("DEFGHIJKLMNO\xB3 ")) << "characters 4-15";
    EXPECT_EQ(glyphs_at(feed.shown[16], WINDOW, ROW, 14), glyphs_of("CDEFGHIJKLMN\xB3 ")) << "after backspace: 3-14";
    EXPECT_EQ(glyphs_at(feed.shown[2], WINDOW, ROW, 4), glyphs_of("AB\xB3 "));
}

TEST(LineInput, TheTrailingBlankWipesTheOldCursor) {
    KeyFeed feed(typed("ab", {BACKSPACE, ESC}));
    input_line(feed.machine, marked_banks(), PROMPT, 40);
    ASSERT_EQ(feed.shown.size(), 4u);
    // After the backspace the cursor moves back one cell, and the trailing blank covers the cell
    // where it stood.
    EXPECT_EQ(glyphs_at(feed.shown[3], WINDOW, ROW, 4), glyphs_of("A\xB3  "));
}

TEST(LineInput, IgnoredKeysDrawNothing) {
    struct Case {
        const char* what;
        std::vector<Key> keys;
        std::size_t same_from, same_to;  // pictures that must be equal
    };
    const Case cases[] = {
        {"the eleventh key at maximum 10", typed("abcdefghijk", {ESC}), 10, 11},
        // A redraw of the empty field would put the cursor at x = 151.
        {"backspace on an empty entry", {BACKSPACE, ESC}, 0, 1},
    };
    for (const Case& c : cases) {
        KeyFeed feed(c.keys);
        input_line(feed.machine, marked_banks(), PROMPT, 10);
        ASSERT_GT(feed.shown.size(), c.same_to) << c.what;
        // The picture after the ignored key equals the one before it.
        EXPECT_TRUE(feed.shown[c.same_from] == feed.shown[c.same_to]) << c.what;
        // The page left on screen equals that picture too, so not even the closing Esc drew
        // anything.
        EXPECT_TRUE(feed.machine.display.page(0) == feed.shown[c.same_from]) << c.what << ": nothing drawn after";
    }
}

TEST(LineInput, AnArrowShowsAsTwoCells) {
    KeyFeed feed({A, UP, ESC});
    input_line(feed.machine, marked_banks(), PROMPT, 40);
    ASSERT_EQ(feed.shown.size(), 3u);
    // Up is stored as a NUL and 'H', and each takes its own cell before the cursor and the blank.
    EXPECT_EQ(glyphs_at(feed.shown[2], WINDOW, ROW, 5), (std::vector<int>{10, 50, 17, 52, 49}));  // A, the zero, H
}

}  // namespace
}  // namespace vorpel
