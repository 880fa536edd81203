#pragma once
// The real clock of the front doors that keep the player's time (the window
// and the web page): the time of day in microseconds, and the game's clock
// ticks, 1193182 / 65536 per second, counted from midnight.

#include <cstdint>

namespace vorpel {

constexpr int64_t MICROS_PER_DAY = int64_t{86400} * 1000000;

// The local time of day now, 0 .. MICROS_PER_DAY - 1. The front doors read
// it once at start-up and carry it on by a monotonic counter, so that the
// ticks keep a fixed schedule that no change of the wall clock makes jump.
int64_t local_micros_of_day();

// The tick count at this time of day, 0 .. TICKS_PER_DAY - 1.
int32_t ticks_at(int64_t micros_of_day);

// When the tick after the one running at this time of day begins, rounded up
// to a whole microsecond: waking then always finds the new tick begun.
int64_t next_tick_micros(int64_t micros_of_day);

// The microsecond of the day at which clock tick `tick` begins.
int64_t tick_start_micros(int32_t tick);

}  // namespace vorpel
