/*
 * Converts between a time of day in microseconds and the game's clock ticks, keeping the exact
 * ratio of 1193182 ticks per 65536 seconds in integer arithmetic.
 */
#include "machine/time_of_day.h"

#include <ctime>

#include "machine/platform.h"

namespace vorpel {

namespace {
constexpr int64_t TICK_NUMERATOR = 1193182;        // ticks ...
constexpr int64_t TICK_DENOMINATOR = 65536000000;  // ... per 65536 seconds, in microseconds
}  // namespace

int64_t local_micros_of_day() {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    struct tm local;
    localtime_r(&ts.tv_sec, &local);
    return (static_cast<int64_t>(local.tm_hour) * 3600 + local.tm_min * 60 + local.tm_sec) * 1000000 +
           ts.tv_nsec / 1000;
}

int32_t ticks_at(int64_t micros_of_day) {
    const int64_t ticks = micros_of_day * TICK_NUMERATOR / TICK_DENOMINATOR;
    // Rounding down can reach TICKS_PER_DAY in the last moments of the day; the clamp keeps the
    // count within one day.
    return static_cast<int32_t>(ticks < TICKS_PER_DAY ? ticks : TICKS_PER_DAY - 1);
}

int64_t tick_start_micros(int32_t tick) {
    // Ceiling division: the first whole microsecond at which ticks_at gives `tick`.
    return (int64_t{tick} * TICK_DENOMINATOR + TICK_NUMERATOR - 1) / TICK_NUMERATOR;
}

int64_t next_tick_micros(int64_t micros_of_day) {
    const int64_t tick = micros_of_day * TICK_NUMERATOR / TICK_DENOMINATOR;
    return tick_start_micros(static_cast<int32_t>(tick + 1));
}

}  // namespace vorpel
