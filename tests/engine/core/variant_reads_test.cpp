/*
 * Keeps using arrays, dictionaries and strings read from get() results after the full expression
 * that made those results has ended.
 */
#include <gtest/gtest.h>

#include "engine/core/variant.h"

using namespace eng;

// Reads from temporaries must not dangle (the sanitizer build catches a regression).
TEST(VariantReads, ContainerReadsFromTemporariesStayValid) {
    Dictionary record{{"list", Array{1, 2, 3}}, {"inner", Dictionary{{"k", "v"}}}, {"name", "Ada"},
                      {"tags", PackedStringArray{"a", "b"}}};
    // A const reference extends the life of an object returned by value, but not of one inside a
    // destroyed temporary, so the accessor's return type matters here.
    const Array& list = record.get("list").as_array();
    EXPECT_EQ(list.size(), 3u);
    std::int64_t sum = 0;
    // Before C++23 a range-for keeps only the final result alive, not the Variant that get()
    // returned on the way to it.
    for (const auto& v : record.get("list").as_array()) sum += v.to_int();
    EXPECT_EQ(sum, 6);
    const Dictionary& inner = record.get("inner").as_dictionary();
    EXPECT_EQ(inner.get("k"), Variant("v"));
    const std::string& name = record.get("name").as_string();
    EXPECT_EQ(name, "Ada");
    const PackedStringArray& tags = record.get("tags").as_packed_strings();
    EXPECT_EQ(tags.size(), 2u);
    EXPECT_TRUE(record.get("missing").as_array().empty());
    EXPECT_EQ(record.get("list").as_array().size(), 3u);  // the record itself is untouched
}
