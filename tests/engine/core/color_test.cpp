/*
 * Checks that colours survive the trip through HTML hex text and through hue, saturation and
 * value. Hex results are compared with ==, while the HSV trip allows 1e-9 because its arithmetic
 * rounds. Hex text that can't be read must give back the caller's fallback.
 */
#include <gtest/gtest.h>

#include "engine/core/math_types.h"

using namespace eng;

TEST(Color, HtmlForms) {
    EXPECT_EQ(Color::from_html("#ff8000"), Color::from_rgba8(255, 128, 0));
    EXPECT_EQ(Color::from_html("FF800080"), Color::from_rgba8(255, 128, 0, 128));
    // A short form doubles each digit: f80 reads as ff, 88, 00, which is 255, 136, 0.
    EXPECT_EQ(Color::from_html("#f80"), Color::from_rgba8(255, 136, 0));
    EXPECT_EQ(Color::from_html("#f808"), Color::from_rgba8(255, 136, 0, 136));
    Color fallback(0.1, 0.2, 0.3, 0.4);
    for (const char* bad : {"", "#", "#12", "#12345", "#gg0000", "ff00000000", "red"})
        EXPECT_EQ(Color::from_html(bad, fallback), fallback) << bad;

    // Half intensity is 0.5 * 255 = 127.5, which rounds up to 128, written 80.
    EXPECT_EQ(Color(1, 0.5, 0, 1).to_html(), "ff8000ff");
    EXPECT_EQ(Color(1, 0.5, 0, 1).to_html(false), "ff8000");
    EXPECT_EQ(Color(2, -1, 0, 0.5).to_html(), "ff000080");  // out-of-range channels are clamped
    Color c = Color::from_rgba8(12, 34, 56, 78);
    EXPECT_EQ(Color::from_html(c.to_html()), c);
}

TEST(Color, HsvRoundTrip) {
    EXPECT_EQ(Color::from_hsv(0, 1, 1), Color(1, 0, 0, 1));
    EXPECT_EQ(Color::from_hsv(1.0 / 3.0, 1, 1).g, 1.0);
    EXPECT_EQ(Color::from_hsv(0.5, 0, 0.25, 0.5), Color(0.25, 0.25, 0.25, 0.5));
    EXPECT_EQ(Color::from_hsv(1.0, 1, 1), Color::from_hsv(0.0, 1, 1));  // hue wraps
    for (Color c : {Color(0.2, 0.6, 0.4), Color(0.9, 0.1, 0.7), Color(0.3, 0.3, 0.8), Color(0.5, 0.5, 0.5)}) {
        double h, s, v;
        c.to_hsv(h, s, v);
        Color back = Color::from_hsv(h, s, v);
        EXPECT_NEAR(back.r, c.r, 1e-9);
        EXPECT_NEAR(back.g, c.g, 1e-9);
        EXPECT_NEAR(back.b, c.b, 1e-9);
    }
}
