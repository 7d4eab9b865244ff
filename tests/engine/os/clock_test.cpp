/*
 * Checks a clock that switches between real time and a fake moved by hand, and the calendar dates
 * derived from it. The switch is process-wide, so the fixture turns the fake on before each of its
 * tests and off afterwards. The real-clock test first asserts that the fake is off.
 */
#include "engine/os/clock.h"

#include <gtest/gtest.h>

namespace {

class FakeClockTest : public ::testing::Test {
protected:
    void SetUp() override { eng::clock::use_fake_clock(true); }
    void TearDown() override { eng::clock::use_fake_clock(false); }
};

TEST_F(FakeClockTest, StandsStillUntilAdvancedThenMovesTicksAndUnixTimeTogether) {
    eng::clock::set_fake_unix_time(1'700'000'000.0);
    std::uint64_t start_usec = eng::clock::ticks_usec();
    std::uint64_t start_msec = eng::clock::ticks_msec();
    EXPECT_EQ(eng::clock::ticks_usec(), start_usec);
    EXPECT_DOUBLE_EQ(eng::clock::unix_time(), 1'700'000'000.0);

    // 1,500,000 microseconds are 1.5 seconds, so the Unix time must end in .5. The millisecond
    // check allows 1 for rounding to whole milliseconds.
    eng::clock::advance_usec(1'500'000);
    EXPECT_EQ(eng::clock::ticks_usec(), start_usec + 1'500'000);
    EXPECT_NEAR(static_cast<double>(eng::clock::ticks_msec() - start_msec), 1500.0, 1.0);
    EXPECT_DOUBLE_EQ(eng::clock::unix_time(), 1'700'000'001.5);
}

TEST_F(FakeClockTest, TicksNeverRunBackWhenSwitchingOn) {
    eng::clock::use_fake_clock(false);
    std::uint64_t before = eng::clock::ticks_usec();
    eng::clock::use_fake_clock(true);
    // Ticks are unsigned, so if the fake started below an earlier reading, a caller's subtraction
    // would wrap to a huge interval.
    EXPECT_GE(eng::clock::ticks_usec(), before);
}

TEST_F(FakeClockTest, UnixTimeSetBeforeSwitchingOnIsKept) {
    // SetUp has already switched the fake on, so it is switched off first to set the time while
    // the real clock runs.
    eng::clock::use_fake_clock(false);
    eng::clock::set_fake_unix_time(86400.0);
    eng::clock::use_fake_clock(true);
    EXPECT_DOUBLE_EQ(eng::clock::unix_time(), 86400.0);
}

TEST_F(FakeClockTest, LocalTimeFollowsTheFakeOffset) {
    eng::clock::set_fake_unix_time(1'709'164'800.0 + 23 * 3600 + 30 * 60);  // 2024-02-29 23:30 UTC
    eng::clock::DateTime utc = eng::clock::utc_datetime();
    EXPECT_EQ(utc.year, 2024);
    EXPECT_EQ(utc.month, 2);
    EXPECT_EQ(utc.day, 29);
    EXPECT_EQ(utc.hour, 23);
    EXPECT_EQ(utc.minute, 30);
    // Weekdays count from Sunday as 0, which makes this Thursday 4.
    EXPECT_EQ(utc.weekday, 4);

    // One hour moves 23:30 to 00:30 of the next day. As 2024 is a leap year, the day after 29
    // February is 1 March, and the weekday moves on to 5.
    eng::clock::set_fake_utc_offset(3600);
    eng::clock::DateTime local = eng::clock::local_datetime();
    EXPECT_EQ(local.month, 3);
    EXPECT_EQ(local.day, 1);
    EXPECT_EQ(local.hour, 0);
    EXPECT_EQ(local.minute, 30);
    EXPECT_EQ(local.weekday, 5);
    EXPECT_FALSE(local.dst);
}

TEST(ClockCalendar, UtcDatesAcrossEraEdges) {
    struct Case {
        std::int64_t unix_seconds;
        int year, month, day, hour, minute, second, weekday;
    };
    // Second -1 must round down to the day before the epoch, where division towards zero would
    // stay on 1 January. The year 2000 is a leap year because 400 divides it; 2100 is not, so one
    // second leads from 28 February to 1 March.
    const Case cases[] = {
        {0, 1970, 1, 1, 0, 0, 0, 4},
        {-1, 1969, 12, 31, 23, 59, 59, 3},
        {951'782'400, 2000, 2, 29, 0, 0, 0, 2},
        {4'107'542'399, 2100, 2, 28, 23, 59, 59, 0},
        {4'107'542'400, 2100, 3, 1, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unix_seconds);
        eng::clock::DateTime d = eng::clock::datetime_from_unix(c.unix_seconds, true);
        EXPECT_EQ(d.year, c.year);
        EXPECT_EQ(d.month, c.month);
        EXPECT_EQ(d.day, c.day);
        EXPECT_EQ(d.hour, c.hour);
        EXPECT_EQ(d.minute, c.minute);
        EXPECT_EQ(d.second, c.second);
        EXPECT_EQ(d.weekday, c.weekday);
    }
}

TEST(ClockReal, TicksAreMonotonicAndUnixTimeIsCurrent) {
    ASSERT_FALSE(eng::clock::is_fake_clock());
    std::uint64_t first = eng::clock::ticks_usec();
    std::uint64_t second = eng::clock::ticks_usec();
    EXPECT_LE(first, second);
    EXPECT_GT(eng::clock::unix_time(), 1'600'000'000.0);
    eng::clock::advance_usec(10'000'000'000ULL);  // ignored by the real clock
    // Had the advance of 10,000 seconds been applied, the difference would be at least that large.
    EXPECT_LT(eng::clock::ticks_usec() - second, 10'000'000'000ULL);
}

}  // namespace
