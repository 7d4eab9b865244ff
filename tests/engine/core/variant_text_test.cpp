/*
 * Checks the printed text of values against a table, the cut-off for deep nesting, and that
 * real_to_text loses no precision.
 */
#include <gtest/gtest.h>

#include "engine/core/variant_text.h"

using namespace eng;

TEST(VariantText, EveryTypeHasItsPrintedForm) {
    struct Case {
        Variant value;
        const char* expected;
    };
    // Precision depends on the holder: one third prints with 14 digits alone but 6 in a Vector2,
    // and a Color part of 0.123456 becomes 0.1235. Whole parts of vectors drop the ".0" that a
    // lone real keeps. Strings get quotes and escapes only inside containers.
    const Case cases[] = {
        {Variant(), "<null>"},
        {true, "true"},
        {-42, "-42"},
        {2.0, "2.0"},
        {0.1 + 0.2, "0.3"},
        {-1.5, "-1.5"},
        {1.0 / 3.0, "0.33333333333333"},
        {1e-20, "1e-20"},
        {"plain \"text\"", "plain \"text\""},
        {Vector2(640, 480), "(640, 480)"},
        {Vector2(0.5, -1.25), "(0.5, -1.25)"},
        {Vector2(1.0 / 3.0, 0), "(0.333333, 0)"},
        {Vector2i(3, -4), "(3, -4)"},
        {Rect2(0, 0, 10, 20.5), "[P: (0, 0), S: (10, 20.5)]"},
        {Color(1, 0.5, 0, 1), "(1, 0.5, 0, 1)"},
        {Color(0.123456, 0, 0, 1), "(0.1235, 0, 0, 1)"},
        {NodePath("Root/Board"), "Root/Board"},
        {Array{"a", "b"}, "[\"a\", \"b\"]"},
        {Array{1, 2.5, Variant(), Array{}}, "[1, 2.5, <null>, []]"},
        {Array{"say \"hi\"\n"}, "[\"say \\\"hi\\\"\\n\"]"},
        {PackedStringArray{"x", "y"}, "[\"x\", \"y\"]"},
        {Dictionary{{"k", "v"}, {"n", 1}}, "{ \"k\": \"v\", \"n\": 1 }"},
        {Dictionary{}, "{}"},
        {Variant(std::numeric_limits<double>::infinity()), "inf"},
    };
    for (const auto& c : cases) EXPECT_EQ(variant_to_text(c.value), c.expected);
}

TEST(VariantText, VeryDeepNestingIsCutShort) {
    Variant v = Array{};
    for (int i = 0; i < 300; ++i) v = Array{v};
    std::string text = variant_to_text(v);
    EXPECT_NE(text.find("[...]"), std::string::npos);
    // All 301 levels would need 602 brackets, so a shorter text proves that the output stopped
    // early.
    EXPECT_LT(text.size(), 300u);
}

TEST(VariantText, RealToTextReadsBack) {
    for (double d : {0.1, 1.0 / 3.0, 1e300, -2.5e-12, 123456789.125}) {
        std::string s = real_to_text(d);
        // The comparison is exact on purpose: the text must carry enough digits for std::stod to
        // return the same double, unlike the shortened form in the table above.
        EXPECT_EQ(std::stod(s), d) << s;
    }
    EXPECT_EQ(real_to_text(3.0), "3.0");
}
