#include <gtest/gtest.h>

#include "engine/core/variant.h"

using namespace eng;

TEST(Variant, IntAndFloatStayDistinctButCompareEqual) {
    Variant i = 1, f = 1.0;
    EXPECT_TRUE(i.is_int());
    EXPECT_TRUE(f.is_float());
    EXPECT_EQ(i, f);
    EXPECT_EQ(Variant(2.9).to_int(), 2);
    EXPECT_EQ(Variant(-2.9).to_int(), -2);
}

TEST(Variant, TextForms) {
    EXPECT_EQ(Variant(Vector2(640, 480)).to_string(), "(640, 480)");
    EXPECT_EQ(Variant(Array{"a", "b"}).to_string(), "[\"a\", \"b\"]");
    EXPECT_EQ(Variant(2.0).to_string(), "2.0");
    EXPECT_EQ(Variant("12").to_int(), 12);
    EXPECT_EQ(Variant("1x").to_int(), 0);
}

TEST(Dictionary, KeepsInsertionOrderAndCopiesOnWrite) {
    Dictionary a{{"z", 1}, {"a", 2}};
    Dictionary b = a;
    b["m"] = 3;
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(b.keys(), (PackedStringArray{"z", "a", "m"}));
    EXPECT_EQ(b.get("missing", 7), Variant(7));
}
