// The real clock's arithmetic: ticks at 1193182 / 65536 per second from
// midnight, and the moment the next one begins.

#include "machine/time_of_day.h"

#include <gtest/gtest.h>

#include "machine/platform.h"

namespace vorpel {
namespace {

TEST(TimeOfDay, TicksCountFromMidnightAndStopAtTheDaysLast) {
    struct Case {
        int64_t micros;
        int32_t ticks;
    };
    const Case cases[] = {
        {0, 0},
        {54925, 0},  // the first tick lasts 54925.4 us
        {54926, 1},
        {1000000, 18},                     // 18.2 ticks a second
        {int64_t{3600} * 1000000, 65543},  // an hour
        {MICROS_PER_DAY - 1, TICKS_PER_DAY - 1},
    };
    for (const Case& c : cases) EXPECT_EQ(ticks_at(c.micros), c.ticks) << c.micros;
}

TEST(TimeOfDay, TheNextTickBeginsExactlyAtTheMomentGiven) {
    for (int64_t now : {int64_t{0}, int64_t{54925}, int64_t{54926}, int64_t{123456789}, MICROS_PER_DAY - 1000000}) {
        const int64_t next = next_tick_micros(now);
        EXPECT_GT(next, now);
        EXPECT_EQ(ticks_at(next), ticks_at(now) + 1) << now;
        EXPECT_EQ(ticks_at(next - 1), ticks_at(now)) << now;  // not a microsecond later than it needs
    }
}

TEST(TimeOfDay, TheLocalTimeOfDayLiesWithinADay) {
    const int64_t now = local_micros_of_day();
    EXPECT_GE(now, 0);
    EXPECT_LT(now, MICROS_PER_DAY);
}

}  // namespace
}  // namespace vorpel
