#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/dictionary/sharded_text_table.h"

namespace dictionary_test {
namespace {

using game::dictionary::ShardedTextTable;

// Texts in the scripts the typed search meets, many to a word, enough to
// grow every shard several times: each reads back the word it was given,
// the first word given keeps a text unless it is set again, and a freed
// table finds nothing.
TEST(ShardedTextTable, EveryTextReadsBackItsWordThroughGrowthAndRelease) {
    const char* const scripts[] = {"книга", "کتاب", "书", "पानी", "물", "ねこ", "manzana", "قطة", "вода", "a"};
    ShardedTextTable table;
    std::map<std::string, std::string> expected;
    for (int w = 0; w < 3000; ++w) {
        const std::string word = "word" + std::to_string(w);
        table.set(word, word);
        expected[word] = word;
        for (const char* stem : scripts) {
            const std::string text = std::string(stem) + std::to_string(w / 2);  // two words share each text
            table.add(text, word);
            expected.emplace(text, word);
        }
    }
    table.set("книга7", "override");  // set replaces, add does not
    expected["книга7"] = "override";
    table.add("word9", "someone else");
    ASSERT_EQ(table.size(), expected.size());
    for (const auto& [text, word] : expected) {
        const std::string* found = table.find(text);
        ASSERT_NE(found, nullptr) << text;
        EXPECT_EQ(*found, word) << text;
    }
    for (const char* absent : {"", "книга", "word3000", "книга1500", "书 1"}) EXPECT_EQ(table.find(absent), nullptr) << absent;

    std::size_t parts = 0;
    while (!table.release(512)) ++parts;
    EXPECT_GT(parts, 10u);  // freed a few shards at a time, not at once
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.find("word1"), nullptr);
}

}  // namespace
}  // namespace dictionary_test
