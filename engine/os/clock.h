// One clock service for the whole engine. Tests switch it to a fake clock
// that only moves when told, so no test ever sleeps.
#pragma once

#include <cstdint>

namespace eng::clock {

struct DateTime {
    int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0;
    int weekday = 4;  // 0 = Sunday
    bool dst = false;
};

std::uint64_t ticks_msec();  // monotonic, since process start
std::uint64_t ticks_usec();
double unix_time();          // seconds since the epoch, with fraction
DateTime local_datetime();
DateTime utc_datetime();
DateTime datetime_from_unix(std::int64_t unix_seconds, bool utc);

// Fake clock: ticks and Unix time stand still until advanced.
void use_fake_clock(bool enabled);
bool is_fake_clock();
void advance_usec(std::uint64_t usec);  // moves ticks and Unix time together
void set_fake_unix_time(double unix_seconds);
// The fake clock's local time zone offset in seconds (UTC by default).
void set_fake_utc_offset(int seconds);

}  // namespace eng::clock
