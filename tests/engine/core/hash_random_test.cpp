/*
 * Guards the two sources of choice that must repeat exactly: a hash that turns text into a
 * non-negative number, and a seeded generator whose sequence depends on its state alone. Literal
 * values pin both, so a change of algorithm fails here even if it is consistent with itself. The
 * remaining tests check ranges, shuffling and the shared generator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/hash.h"
#include "engine/core/random.h"

using namespace eng;

// These values are fixed forever: saved choices and lesson picks depend on them.
TEST(StableHash, PinnedValues) {
    EXPECT_EQ(stable_hash(""), 5472609002491880229LL);
    EXPECT_EQ(stable_hash("a"), 3414815163700866188LL);
    EXPECT_EQ(stable_hash("foobar"), 402018224477661160LL);
    EXPECT_EQ(stable_hash("cat"), 8494641126322774823LL);
    EXPECT_EQ(stable_hash("سیب"), 366106357532199763LL);
}

TEST(StableHash, PickStaysInRange) {
    // The pinned hash of cat ends in 23, so its remainder by 4 is 3. A count of zero or less gives
    // 0 and never divides.
    EXPECT_EQ(hash_pick("cat", 4), 3);
    EXPECT_EQ(hash_pick("cat", 0), 0);
    EXPECT_EQ(hash_pick("cat", -5), 0);
    for (int i = 0; i < 1000; ++i) {
        std::string text = "word_" + std::to_string(i);
        EXPECT_GE(stable_hash(text), 0);
        std::int64_t pick = hash_pick(text, 7);
        EXPECT_TRUE(pick >= 0 && pick < 7);
    }
}

TEST(Rng, SameSeedSameSequenceOnEveryPlatform) {
    Rng rng(42);
    EXPECT_EQ(rng.randi(), 3270867926u);
    EXPECT_EQ(rng.randi(), 1795671209u);
    EXPECT_EQ(rng.randi(), 1924641435u);
    Rng knobs(1337);
    EXPECT_EQ(knobs.randi(), 2497197284u);

    Rng a(7), b(7);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(a.randi_range(-10, 10), b.randi_range(-10, 10));
        EXPECT_EQ(a.randf(), b.randf());
    }
    // Reseeding in mid-sequence must leave nothing of the earlier draws behind.
    a.set_seed(7);
    Rng c(7);
    EXPECT_EQ(a.randi(), c.randi());
}

TEST(Rng, StateCanBeSavedAndRestored) {
    Rng rng(5);
    rng.randi();
    // The state is taken after a draw, so restoring it resumes the sequence at that point and does
    // not restart it from the seed.
    std::uint64_t saved = rng.state();
    std::uint32_t next = rng.randi();
    rng.set_state(saved);
    EXPECT_EQ(rng.randi(), next);
}

TEST(Rng, RangesAreClosedAndCoverEveryValue) {
    Rng rng(99);
    std::set<std::int64_t> seen;
    for (int i = 0; i < 2000; ++i) {
        std::int64_t v = rng.randi_range(3, 8);
        ASSERT_TRUE(v >= 3 && v <= 8);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(rng.randi_range(5, 5), 5);
    std::int64_t swapped = rng.randi_range(10, 1);
    EXPECT_TRUE(swapped >= 1 && swapped <= 10);
    // This range holds 2^64 values, one more than an unsigned 64-bit count can express.
    rng.randi_range(INT64_MIN, INT64_MAX);  // the whole range must not overflow
    // About eight billion values are more than one 32-bit draw can cover.
    std::int64_t wide = rng.randi_range(-4000000000LL, 4000000000LL);
    EXPECT_TRUE(wide >= -4000000000LL && wide <= 4000000000LL);

    for (int i = 0; i < 2000; ++i) {
        double f = rng.randf_range(-1.5, 2.5);
        ASSERT_TRUE(f >= -1.5 && f <= 2.5);
        double u = rng.randf();
        ASSERT_TRUE(u >= 0.0 && u <= 1.0);
    }
}

TEST(Rng, ShuffleKeepsElementsAndPickHandlesEmpty) {
    Rng rng(3);
    Array items{1, 2, 3, 4, 5, 6, 7, 8};
    Array original = items;
    rng.shuffle(items);
    // Shuffling could leave the order unchanged, but the fixed seed makes this outcome the same on
    // each run.
    EXPECT_NE(items, original);
    std::vector<std::int64_t> sorted;
    for (const auto& v : items) sorted.push_back(v.to_int());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(original, (Array{1, 2, 3, 4, 5, 6, 7, 8}));  // copies are not shuffled along

    // A second generator with the same seed must produce the same order.
    Rng again(3);
    Array same{1, 2, 3, 4, 5, 6, 7, 8};
    again.shuffle(same);
    EXPECT_EQ(same, items);

    EXPECT_TRUE(rng.pick(Array{}).is_nil());
    EXPECT_TRUE(Array({"x", "y"}).has(rng.pick(Array{"x", "y"})));
}

TEST(Rng, GlobalGeneratorIsOneInstance) {
    EXPECT_EQ(&global_rng(), &global_rng());
    std::int64_t v = global_rng().randi_range(1, 6);
    EXPECT_TRUE(v >= 1 && v <= 6);
}
