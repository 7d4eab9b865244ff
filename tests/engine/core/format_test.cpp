/*
 * Runs a printf-like formatter over a table of directives, then over the inputs where C's printf
 * would be undefined: missing arguments, unknown directives and numbers too large to convert.
 * Arguments carry their own type, so a directive converts what it is given, as when %d takes text,
 * a real or a bool.
 */
#include <gtest/gtest.h>

#include "engine/core/format.h"

using namespace eng;

TEST(Format, DirectiveTable) {
    struct Case {
        const char* fmt;
        VariantList args;
        const char* expected;
    };
    // The sign counts towards the width: -5 already fills %02d, while %03d has room for one zero
    // after the minus.
    const Case cases[] = {
        {"%s is for %s.", {"A", "Apple"}, "A is for Apple."},
        {"%04d-%02d-%02d", {2026, 3, 7}, "2026-03-07"},
        {"%02d", {-5}, "-5"},
        {"%03d", {-5}, "-05"},
        {"%d", {2.9}, "2"},
        {"%d", {-2.9}, "-2"},
        {"%d", {"12"}, "12"},
        {"%d", {true}, "1"},
        {"%.2f", {1.005}, "1.00"},  // the binary value lies just below 1.005
        {"%.2f", {2.675}, "2.67"},
        {"%.2f", {0.125}, "0.12"},  // exact tie: round half to even, as printf does
        {"%.2f", {3}, "3.00"},
        {"%0.4f", {0.5}, "0.5000"},
        {"%f", {1.5}, "1.500000"},
        {"%.2f", {-0.001}, "-0.00"},
        {"%08.3f", {-3.14159}, "-003.142"},
        {"%d%%", {42}, "42%"},
        {"100%%", {}, "100%"},
        {"%s", {2.0}, "2.0"},
        {"%s", {Vector2(640, 480)}, "(640, 480)"},
        {"%s", {Variant()}, "<null>"},
        {"%5s|%-5s|", {"ab", "cd"}, "   ab|cd   |"},
        {"%3s|", {"éé"}, " éé|"},  // widths count characters
        {"%x %X %o", {255, 255, 8}, "ff FF 10"},
        {"%+d % d", {5, 5}, "+5  5"},
        {"%*d", {4, 7}, "   7"},
        {"%c%c", {65, "ñandu"}, "Añ"},
        {"%.3s", {"abcdef"}, "abc"},
        {"%s_piece_%03d", {"cat", 7}, "cat_piece_007"},
        {"%dx%d", {640, 480}, "640x480"},
        {"%d", {Variant(INT64_MIN)}, "-9223372036854775808"},
    };
    for (const auto& c : cases) EXPECT_EQ(format(c.fmt, c.args), c.expected) << c.fmt;
}

TEST(Format, MissingArgumentsAndUnknownDirectivesStayAsWritten) {
    EXPECT_EQ(format("%s and %s", VariantList{"one"}), "one and %s");
    EXPECT_EQ(format("%d items", VariantList{}), "%d items");
    // An unknown directive uses up no argument, so x is still there for the %s.
    EXPECT_EQ(format("%q %s", VariantList{"x"}), "%q x");
    EXPECT_EQ(format("ends with %", VariantList{}), "ends with %");
    EXPECT_EQ(format("%s", VariantList{"a", "extra"}), "a");
}

// Zero padding applies to finite numbers, so nan is filled with spaces. A real too big for 64 bits
// stops at the largest integer, and an enormous width is cut to 65536 characters.
TEST(Format, NonFiniteAndHugeValuesDoNotBreak) {
    EXPECT_EQ(format("%.2f", VariantList{std::numeric_limits<double>::infinity()}), "inf");
    EXPECT_EQ(format("%05.1f", VariantList{std::nan("")}), "  nan");
    EXPECT_EQ(format("%d", VariantList{1e300}), "9223372036854775807");
    EXPECT_EQ(format("%99999999d", VariantList{1}).size(), std::size_t(1) << 16);
}

TEST(Format, VariadicFormMatchesListForm) {
    EXPECT_EQ(format("%s|%d|%.1f", "a", 2, 3.25), "a|2|3.2");
    EXPECT_EQ(format("plain"), "plain");
}
