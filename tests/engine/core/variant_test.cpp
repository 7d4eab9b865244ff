#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

// Past a handful of keys a dictionary looks keys up through its index: every
// set, overwrite, erase and clear must leave it finding what a plain ordered
// list of the same operations holds, in the same order, as it grows and
// shrinks across the index's sizes.
TEST(Dictionary, LargeDictionaryAgreesWithAPlainListThroughEveryChange) {
    Dictionary d;
    std::vector<std::pair<std::string, int>> model;
    auto model_find = [&model](const std::string& key) {
        return std::find_if(model.begin(), model.end(), [&key](const auto& e) { return e.first == key; });
    };
    auto check = [&](const char* when) {
        ASSERT_EQ(d.size(), model.size()) << when;
        for (std::size_t i = 0; i < model.size(); ++i) {
            EXPECT_EQ(d.entries()[i].first, model[i].first) << when;
            const Variant* found = d.find(model[i].first);
            ASSERT_NE(found, nullptr) << when << ": " << model[i].first;
            EXPECT_EQ(*found, Variant(model[i].second)) << when << ": " << model[i].first;
        }
        for (const char* absent : {"", "k", "key-9999", "\xD8\xB3\xDB\x8C\xD8\xA8x"}) EXPECT_FALSE(d.has(absent)) << when;
    };
    // Keys in several scripts and lengths, some sharing long prefixes.
    auto key_of = [](int i) {
        static const char* stems[] = {"key-", "\xD8\xB3\xDB\x8C\xD8\xA8", "\xE8\x8B\xB9\xE6\x9E\x9C",
                                      "a-rather-long-shared-prefix-", "\xD1\x8F\xD0\xB1"};
        return std::string(stems[i % 5]) + std::to_string(i);
    };
    auto set = [&](const std::string& key, int value) {
        d.set(key, value);
        if (auto it = model_find(key); it != model.end()) it->second = value;
        else model.emplace_back(key, value);
    };
    auto erase = [&](const std::string& key) {
        EXPECT_EQ(d.erase(key), model_find(key) != model.end()) << key;
        if (auto it = model_find(key); it != model.end()) model.erase(it);
    };
    for (int i = 0; i < 600; ++i) {
        set(key_of(i), i);
        if (i == 10 || i == 17 || i == 40 || i == 599) check("growing");
    }
    for (int i = 0; i < 600; i += 3) set(key_of(i), -i);  // overwrites keep their place
    check("overwritten");
    for (int i = 0; i < 600; i += 2) erase(key_of(i));
    erase("never-there");
    check("erased");
    for (int i = 1000; i < 1050; ++i) set(key_of(i), i);  // grows again after the erases
    check("grown again");
    const Dictionary copy = d;
    set(key_of(3), 33);
    EXPECT_EQ(copy.get(key_of(3)), Variant(-3));  // the copy keeps its own entries
    check("copied and changed");
    d.clear();
    model.clear();
    check("cleared");
    for (int i = 0; i < 40; ++i) set(key_of(i), i);
    check("refilled");
}
