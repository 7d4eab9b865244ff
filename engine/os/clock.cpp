// The clock service: steady ticks and wall time, or a fake clock that only
// moves when a test advances it.
#include "engine/os/clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace eng::clock {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Set during static initialisation, before main, so real ticks start near zero and count up from
// there.
const SteadyClock::time_point process_start = SteadyClock::now();

// Every access holds state_mutex. The times count only while enabled is true, but a Unix time or
// an offset may be stored earlier.
struct FakeState {
    bool enabled = false;
    std::uint64_t ticks_usec = 0;
    double unix_seconds = 0.0;
    bool unix_time_preset = false;  // set before the fake clock was switched on
    int utc_offset_seconds = 0;
};

// A function-local static exists from its first use, whichever static initialiser asks first. The
// mutex is not recursive: a function holding it must not call ticks_usec, unix_time or another
// function that locks it.
std::mutex& state_mutex() {
    static std::mutex mutex;
    return mutex;
}

FakeState& fake_state() {
    static FakeState state;
    return state;
}

std::uint64_t real_ticks_usec() {
    auto elapsed = SteadyClock::now() - process_start;
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
}

double real_unix_time() {
    auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since_epoch).count();
}

// C++ division truncates toward zero, which would put times before 1970 on the wrong day. For -1 /
// 86400 the quotient is 0 with a remainder, so it drops to -1.
std::int64_t floor_div(std::int64_t value, std::int64_t divisor) {
    std::int64_t quotient = value / divisor;
    if ((value % divisor != 0) && ((value < 0) != (divisor < 0))) --quotient;
    return quotient;
}

// Proleptic Gregorian calendar from a day count since 1970-01-01.
DateTime civil_from_unix(std::int64_t unix_seconds) {
    std::int64_t days = floor_div(unix_seconds, 86400);
    // Flooring the days keeps this in 0..86399, also for negative input: -1 gives day -1 and
    // second 86399.
    std::int64_t second_of_day = unix_seconds - days * 86400;

    // The arithmetic runs on years that begin in March, so a leap day comes last and month lengths
    // follow one formula. For unix_seconds = -1, shifted is 719467, era 4, day_of_era 135079,
    // year_of_era 369, day_of_year 305 and month_index 9, which gives 1969-12-31.
    std::int64_t shifted = days + 719468;
    std::int64_t era = floor_div(shifted, 146097);
    std::int64_t day_of_era = shifted - era * 146097;
    std::int64_t year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    std::int64_t month_index = (5 * day_of_year + 2) / 153;

    DateTime result;
    result.day = static_cast<int>(day_of_year - (153 * month_index + 2) / 5 + 1);
    result.month = static_cast<int>(month_index < 10 ? month_index + 3 : month_index - 9);
    // January and February close the March-based year, so they belong to the next calendar year.
    result.year = static_cast<int>(year_of_era + era * 400 + (result.month <= 2 ? 1 : 0));
    result.hour = static_cast<int>(second_of_day / 3600);
    result.minute = static_cast<int>(second_of_day % 3600 / 60);
    result.second = static_cast<int>(second_of_day % 60);
    result.weekday = static_cast<int>(((days + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
    result.dst = false;
    return result;
}

DateTime real_local_from_unix(std::int64_t unix_seconds) {
    std::time_t as_time = static_cast<std::time_t>(unix_seconds);
    std::tm parts{};
#ifdef _WIN32
    // The two platforms take the arguments in opposite order and signal failure differently. A
    // time the library cannot convert falls back to UTC fields.
    if (localtime_s(&parts, &as_time) != 0) return civil_from_unix(unix_seconds);
#else
    if (localtime_r(&as_time, &parts) == nullptr) return civil_from_unix(unix_seconds);
#endif
    DateTime result;
    result.year = parts.tm_year + 1900;
    result.month = parts.tm_mon + 1;
    result.day = parts.tm_mday;
    result.hour = parts.tm_hour;
    result.minute = parts.tm_min;
    result.second = parts.tm_sec;
    result.weekday = parts.tm_wday;
    result.dst = parts.tm_isdst > 0;
    return result;
}

// Rounds down rather than toward zero: -0.5 becomes -1, the second that contains it, where a plain
// cast would give 0.
std::int64_t whole_seconds(double unix_seconds) {
    return static_cast<std::int64_t>(std::chrono::floor<std::chrono::seconds>(
                                         std::chrono::duration<double>(unix_seconds))
                                         .count());
}

}  // namespace

std::uint64_t ticks_usec() {
    std::lock_guard lock(state_mutex());
    const FakeState& fake = fake_state();
    return fake.enabled ? fake.ticks_usec : real_ticks_usec();
}

std::uint64_t ticks_msec() { return ticks_usec() / 1000; }

double unix_time() {
    std::lock_guard lock(state_mutex());
    const FakeState& fake = fake_state();
    return fake.enabled ? fake.unix_seconds : real_unix_time();
}

DateTime datetime_from_unix(std::int64_t unix_seconds, bool utc) {
    if (utc) return civil_from_unix(unix_seconds);
    int offset = 0;
    {
        std::lock_guard lock(state_mutex());
        const FakeState& fake = fake_state();
        if (!fake.enabled) return real_local_from_unix(unix_seconds);
        // Copied out so the conversion runs after the lock is released. The offset is added before
        // splitting into fields, so the date rolls over too: 86399 with offset 3600 becomes
        // 00:59:59 on 2 January 1970.
        offset = fake.utc_offset_seconds;
    }
    return civil_from_unix(unix_seconds + offset);
}

DateTime local_datetime() { return datetime_from_unix(whole_seconds(unix_time()), false); }

DateTime utc_datetime() { return datetime_from_unix(whole_seconds(unix_time()), true); }

// Switching on freezes the clock where it stands, so ticks never run back
// for anything already measuring. A Unix time or offset set beforehand is kept.
void use_fake_clock(bool enabled) {
    std::lock_guard lock(state_mutex());
    FakeState& fake = fake_state();
    // A repeated call changes nothing, so switching on twice does not throw away ticks already
    // advanced.
    if (enabled == fake.enabled) return;
    if (enabled) {
        fake.ticks_usec = real_ticks_usec();
        if (!fake.unix_time_preset) fake.unix_seconds = real_unix_time();
    } else {
        // The next fake session starts from the real time and UTC unless a test sets them again.
        fake.unix_time_preset = false;
        fake.utc_offset_seconds = 0;
    }
    fake.enabled = enabled;
}

bool is_fake_clock() {
    std::lock_guard lock(state_mutex());
    return fake_state().enabled;
}

void advance_usec(std::uint64_t usec) {
    std::lock_guard lock(state_mutex());
    FakeState& fake = fake_state();
    // Without the fake clock this does nothing; real time cannot be pushed.
    if (!fake.enabled) return;
    fake.ticks_usec += usec;
    fake.unix_seconds += static_cast<double>(usec) / 1e6;
}

void set_fake_unix_time(double unix_seconds) {
    std::lock_guard lock(state_mutex());
    FakeState& fake = fake_state();
    fake.unix_seconds = unix_seconds;
    // Tells use_fake_clock to keep this value instead of overwriting it with the real time.
    fake.unix_time_preset = true;
}

void set_fake_utc_offset(int seconds) {
    std::lock_guard lock(state_mutex());
    fake_state().utc_offset_seconds = seconds;
}

}  // namespace eng::clock
