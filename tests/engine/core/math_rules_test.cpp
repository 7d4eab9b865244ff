/*
 * Pins how reals and number texts become 64-bit integers and how clamping treats its bounds, first
 * through the free functions and then through Variant.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/math_types.h"
#include "engine/core/variant.h"

using namespace eng;

TEST(MathRules, RoundTruncAndClamp) {
    struct Case {
        double v;
        std::int64_t rounded, truncated;
    };
    // Halves round away from zero (-2.5 gives -3) while truncation drops the fraction (-2.5 gives
    // -2). Values beyond the range stop at the nearest 64-bit limit, and NaN gives 0.
    const Case cases[] = {
        {2.5, 3, 2},   {-2.5, -3, -2}, {0.5, 1, 0},  {-0.5, -1, 0},  {1.49, 1, 1},
        {-1.51, -2, -1}, {0.0, 0, 0},  {1e30, INT64_MAX, INT64_MAX}, {-1e30, INT64_MIN, INT64_MIN},
        {NAN, 0, 0},   {INFINITY, INT64_MAX, INT64_MAX},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(round_half_away(c.v), c.rounded) << c.v;
        EXPECT_EQ(trunc_to_int(c.v), c.truncated) << c.v;
    }
    EXPECT_EQ(clamp_value(5, 0, 10), 5);
    EXPECT_EQ(clamp_value(-1, 0, 10), 0);
    EXPECT_EQ(clamp_value(11, 0, 10), 10);
    // Crossed bounds: below lo gives lo, above hi gives hi, lo checked first.
    EXPECT_EQ(clamp_value(4, 5, 3), 5);
    EXPECT_EQ(clamp_value(6, 5, 3), 3);
}

TEST(MathRules, VariantNumberConversions) {
    EXPECT_EQ(Variant(1e300).to_int(), INT64_MAX);
    // Large reals still inside the 64-bit range keep their value.
    EXPECT_EQ(Variant(9.21e18).to_int(), 9210000000000000000LL);
    EXPECT_EQ(Variant(-9.21e18).to_int(), -9210000000000000000LL);
    // The fraction in the text is cut off, not rounded, and does not make the text unreadable.
    EXPECT_EQ(Variant("9210000000000000000.5").to_int(), 9210000000000000000LL);
    EXPECT_EQ(Variant("-9223372036854775808").to_int(), INT64_MIN);
    EXPECT_EQ(Variant("+7").to_int(), 7);
    // Text is not trimmed first: a leading space makes it no number, which reads as 0.
    EXPECT_EQ(Variant(" 7").to_int(), 0);
    // Each part truncates towards zero, so -2.9 gives -2 and not -3.
    EXPECT_EQ(Variant(Vector2(2.9, -2.9)).as_vector2i(), Vector2i(2, -2));
}
