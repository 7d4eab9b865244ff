// The cache behind text layouts and text bitmaps: a looked-up entry becomes
// the most recent, so dropping the oldest spares what was just used.
#include <gtest/gtest.h>

#include "engine/render/internal/recently_used_cache.h"

using eng::render_internal::RecentlyUsedCache;

TEST(RecentlyUsedCache, DropsTheLeastRecentlyUsedFirst) {
    RecentlyUsedCache<int> cache;
    EXPECT_EQ(cache.find("a"), nullptr);
    cache.insert("a", 1);
    cache.insert("b", 2);
    cache.insert("c", 3);
    EXPECT_EQ(cache.oldest(), 1);
    ASSERT_NE(cache.find("a"), nullptr);  // "a" is now the most recent
    EXPECT_EQ(*cache.find("a"), 1);
    EXPECT_EQ(cache.oldest(), 2);
    cache.drop_oldest();
    EXPECT_EQ(cache.find("b"), nullptr);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.oldest(), 3);
    cache.drop_oldest();
    EXPECT_EQ(cache.oldest(), 1);

    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.find("a"), nullptr);
    cache.insert("a", 4);  // a cleared key can come back
    EXPECT_EQ(*cache.find("a"), 4);
}

TEST(RecentlyUsedCache, BoundedByBytesDropsTheOldestButNeverTheNewest) {
    RecentlyUsedCache<int> cache;
    cache.insert("a", 1, 40);
    cache.insert("b", 2, 40);
    cache.insert("c", 3, 40);
    EXPECT_EQ(cache.bytes(), 120u);
    cache.find("a");  // "b" is now the oldest
    cache.trim_to_bytes(100);
    EXPECT_EQ(cache.find("b"), nullptr);
    EXPECT_EQ(cache.bytes(), 80u);
    cache.insert("big", 4, 500);  // alone over the budget, it stays
    cache.trim_to_bytes(100);
    EXPECT_EQ(cache.size(), 1u);
    ASSERT_NE(cache.find("big"), nullptr);
    EXPECT_EQ(cache.bytes(), 500u);
    cache.clear();
    EXPECT_EQ(cache.bytes(), 0u);
}
