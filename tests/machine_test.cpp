// The machine over the headless platform: keys, the event states with their
// held presses, the servicing order, the timer, the clock and presenting.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "machine/machine.h"
#include "runner/headless/headless_platform.h"
#include "runner/headless/script.h"

namespace vorpel {
namespace {

using namespace std::string_literals;

const Key UP = Key::up;
const Key LEFT = Key::left;
const Key RIGHT = Key::right;
const Key DOWN = Key::down;
const Key F8 = Key::f8;

struct Rig {
    HeadlessPlatform platform;
    Machine machine{platform};
    std::string calls;  // which handlers ran, in order
    Rig() {
        const char* names = "ULRDFT";
        for (int e = 0; e < EVENT_COUNT; ++e)
            machine.install_handler(static_cast<EventId>(e), [this, c = names[e]] { calls.push_back(c); });
    }
    void arrows(void (Machine::*set)(EventId)) {
        for (EventId e : {KEY_UP, KEY_LEFT, KEY_RIGHT, KEY_DOWN}) (machine.*set)(e);
    }
};

TEST(Keyboard, ExtendedKeysArriveAsTwoCharacters) {
    Rig r;
    r.platform.press(UP);
    r.platform.type("a");
    EXPECT_EQ(r.machine.poll_key(), "\0H"s);
    EXPECT_EQ(r.machine.poll_key(), "a");
    EXPECT_EQ(r.machine.poll_key(), "");
    r.platform.press(LEFT);
    EXPECT_EQ(r.machine.wait_key(), '\0');
    EXPECT_EQ(r.machine.wait_key(), 'K');
}

TEST(Keyboard, WaitKeyWaitsOneTickPerPass) {
    Rig r;
    const int32_t start = r.platform.clock_ticks();
    r.platform.on_idle = [&] {
        if (r.platform.clock_ticks() - start == 5) r.platform.type("x");
    };
    EXPECT_EQ(r.machine.wait_key(), 'x');
    EXPECT_EQ(r.platform.clock_ticks() - start, 6);
}

TEST(Events, StatesDecideWhereAPressGoes) {
    struct Case {
        const char* what;
        EventState state;
        std::string handlers_after_service;
        std::string key_for_poll;
    };
    const Case cases[] = {
        {"disabled: an ordinary key", EventState::disabled, "", "\0H"s},
        {"enabled: the handler runs", EventState::enabled, "U", ""},
        {"suspended: held, nothing runs", EventState::suspended, "", ""},
    };
    for (const Case& c : cases) {
        Rig r;
        if (c.state != EventState::disabled) r.machine.enable_event(KEY_UP);
        if (c.state == EventState::suspended) r.machine.suspend_event(KEY_UP);
        r.platform.press(UP);
        r.machine.service_events();
        EXPECT_EQ(r.calls, c.handlers_after_service) << c.what;
        EXPECT_EQ(r.machine.poll_key(), c.key_for_poll) << c.what;
    }
}

TEST(Events, HeldPressesAreDeliveredWhenEnabledInOrder) {
    struct Case {
        std::vector<Key> pressed;
        std::string calls;  // the last one sets the wish
    };
    const Case cases[] = {
        {{RIGHT, UP}, "UR"},        // Up and Right in one frame: Right wins
        {{DOWN, LEFT}, "LD"},       // Left and Down: Down wins
        {{LEFT, LEFT, LEFT}, "L"},  // one held press per event
        {{}, ""},
    };
    for (const Case& c : cases) {
        Rig r;
        r.arrows(&Machine::enable_event);
        r.arrows(&Machine::suspend_event);
        for (const auto& k : c.pressed) r.platform.press(k);
        r.machine.service_events();
        EXPECT_EQ(r.calls, "");
        r.arrows(&Machine::enable_event);  // Up, Left, Right, Down
        EXPECT_EQ(r.calls, c.calls);
        EXPECT_EQ(r.machine.poll_key(), "") << "held presses never reach poll_key";
    }
}

TEST(Events, DisablingDropsWhatWasHeld) {
    Rig r;
    r.machine.enable_event(KEY_LEFT);
    r.machine.suspend_event(KEY_LEFT);
    r.platform.press(LEFT);
    r.machine.service_events();
    r.machine.disable_event(KEY_LEFT);
    r.machine.enable_event(KEY_LEFT);
    r.machine.service_events();
    EXPECT_EQ(r.calls, "");
}

TEST(Events, AHandlerHoldsItsOwnEventAndNeverNests) {
    Rig r;
    int depth = 0, deepest = 0;
    r.machine.install_handler(KEY_F8, [&] {
        ++depth;
        deepest = std::max(deepest, depth);
        r.platform.press(F8);  // a second F8 while the first is handled
        r.machine.service_events();
        --depth;
    });
    r.machine.enable_event(KEY_F8);
    r.platform.press(F8);
    r.machine.service_events();
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(r.machine.event_state(KEY_F8), EventState::enabled);
    // The press that arrived during the handler was held; it runs next, and
    // this time the handler leaves by a jump.
    r.machine.install_handler(KEY_F8, [] { throw 42; });
    EXPECT_THROW(r.machine.service_events(), int);
    EXPECT_EQ(r.machine.event_state(KEY_F8), EventState::enabled) << "live again after the jump";
}

TEST(Events, TimerFiresAfterFiveSecondsOfWaitingOnlyWhileEnabled) {
    Rig r;
    r.machine.arm_timer(5);
    for (int i = 0; i < 200; ++i) r.machine.wait_point();
    EXPECT_EQ(r.calls, "") << "disabled: never fires";
    r.machine.arm_timer(5);
    r.machine.enable_event(TIMER_EVENT);
    int passes = 0;
    while (r.calls.empty() && passes < 200) {
        r.machine.wait_point();
        ++passes;
    }
    EXPECT_EQ(r.calls, "T");
    EXPECT_EQ(passes, 92) << "5 seconds of 18.2 ticks";
}

// A wait for a key tells the platform when the timer is due, if it is
// live, so that a side able to sleep long sleeps just until then; the
// headless side still waits one tick, and the timer fires on the same pass.
TEST(Events, AWaitForAKeyNamesTheTickTheTimerIsDueAt) {
    struct UntilPlatform : HeadlessPlatform {
        std::vector<std::optional<int32_t>> untils;
        void idle_for_key(std::optional<int32_t> until) override {
            untils.push_back(until);
            HeadlessPlatform::idle_for_key(until);
        }
    };
    struct Case {
        int32_t armed_at;
        bool enabled;
        std::optional<int32_t> until;
    };
    const Case cases[] = {
        {1000, false, std::nullopt},    // no live timer: only a key
        {1000, true, 1092},             // 5 s is 92 ticks
        {TICKS_PER_DAY - 10, true, 0},  // due past midnight: it fires at midnight
    };
    for (const Case& c : cases) {
        UntilPlatform platform;
        Machine machine(platform);
        platform.set_ticks(c.armed_at);
        machine.arm_timer(5);
        if (c.enabled) machine.enable_event(TIMER_EVENT);
        machine.wait_point_for_key();
        ASSERT_EQ(platform.untils.size(), 1u);
        EXPECT_EQ(platform.untils[0], c.until) << c.armed_at << (c.enabled ? " enabled" : " disabled");
    }
    // The headless side waits one tick a pass, so the menu's timer fires on
    // the same pass as with wait_point.
    Rig r;
    r.machine.arm_timer(5);
    r.machine.enable_event(TIMER_EVENT);
    int passes = 0;
    while (r.calls.empty() && passes < 200) {
        r.machine.wait_point_for_key();
        ++passes;
    }
    EXPECT_EQ(passes, 92);
}

TEST(Clock, SecondsFollowTheTicksAndWaitsEndAtMidnight) {
    EXPECT_FLOAT_EQ(seconds_of_ticks(0), 0.0f);
    EXPECT_FLOAT_EQ(seconds_of_ticks(1), 0.05f);  // 54.9 ms, read to the hundredth
    EXPECT_FLOAT_EQ(seconds_of_ticks(182), 9.99f);
    EXPECT_NEAR(seconds_of_ticks(TICKS_PER_DAY - 1), 86399.79f, 0.01f);  // the count starts again just before 86400

    Rig r;
    r.platform.set_ticks(TICKS_PER_DAY - 2);
    const float start = r.machine.seconds_of_day();
    const int64_t before = r.platform.idles();
    r.machine.wait_until_after(start, start + 1.5f);
    EXPECT_EQ(r.platform.idles() - before, 2) << "the clock went back at midnight: the wait is over";

    r.platform.set_ticks(1000);
    const float t = r.machine.seconds_of_day();
    const int64_t at = r.platform.idles();
    r.machine.wait_until_after(t, t + 1.5f);
    EXPECT_EQ(r.platform.idles() - at, 28) << "1.5 s is 27.3 ticks: the 28th passes it";
}

TEST(Clock, WaitingForTheNextTickTakesOneTick) {
    Rig r;
    for (const int32_t ticks : {1000, TICKS_PER_DAY - 1}) {  // the second wait ends at midnight
        r.platform.set_ticks(ticks);
        const int64_t before = r.platform.idles();
        r.machine.wait_for_next_tick(r.machine.seconds_of_day());
        EXPECT_EQ(r.platform.idles() - before, 1) << "from tick " << ticks;
    }
    const float earlier = r.machine.seconds_of_day();
    r.platform.set_ticks(r.platform.clock_ticks() + 3);
    const int64_t before = r.platform.idles();
    r.machine.wait_for_next_tick(earlier);
    EXPECT_EQ(r.platform.idles() - before, 0) << "the clock has already moved on";
}

TEST(Presenting, OnlyWhatChangedIsShown) {
    Rig r;
    Display& d = r.machine.display;
    d.open_display();
    r.machine.wait_point();
    const int64_t shows = r.platform.shows();
    d.copy_page(0, 1);  // same picture
    r.machine.wait_point();
    EXPECT_EQ(r.platform.shows(), shows);
    d.plot(3, 3, 12);
    d.copy_page(0, 1);
    r.machine.wait_point();
    EXPECT_EQ(r.platform.shows(), shows + 1);
    EXPECT_EQ(r.platform.shown_page()[3 * 320 + 3], 12);
    d.set_palette(12, 1);
    r.machine.wait_point();
    EXPECT_EQ(r.platform.shows(), shows + 2);
    EXPECT_EQ(r.platform.shown_palette()[12], 1);
}

TEST(Script, ParsesCommandsAndRejectsBadLines) {
    auto cmds = parse_script("# a comment\nwait 3\nkey UP\nkey a\ntype AB C\nshot x.png\ndump y.json # why\n\n");
    ASSERT_EQ(cmds.size(), 6u);
    EXPECT_EQ(cmds[0].count, 3);
    EXPECT_EQ(cmds[1].pressed, UP);
    EXPECT_EQ(cmds[2].pressed, key_of_char('a'));
    EXPECT_EQ(cmds[3].text, "AB C");
    EXPECT_EQ(cmds[4].text, "x.png");
    EXPECT_EQ(cmds[5].text, "y.json");
    for (const char* bad : {"wait", "wait -1", "wait x", "key NOPE", "jump 3", "shot", "key"}) {
        try {
            parse_script(std::string("wait 1\n") + bad + "\n");
            ADD_FAILURE() << bad;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace vorpel
