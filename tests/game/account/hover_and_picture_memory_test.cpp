/*
 * Checks two in-memory helpers without a running game: one reports a word after the pointer has
 * rested on it, the other lowers a picture's weight by how recently and often it was shown. Each
 * test builds one object and feeds it step by step, so an expectation depends on the calls above
 * it.
 */
#include <gtest/gtest.h>

#include "game/account/live_hover_dictionary.h"
#include "game/account/review_picture_memory.h"

namespace {

using namespace game::account;

TEST(LiveHoverDictionary, AWordHeldForAThirdOfASecondShowsOnce) {
    LiveHoverDictionary hover;
    hover.build_examples();
    hover.hover("   ");
    EXPECT_FALSE(hover.active());
    hover.hover("  Peace ");
    // Held time adds up over calls: 0.2 is short of a third of a second, 0.2 + 0.2 = 0.4 is past
    // it.
    EXPECT_FALSE(hover.advance(0.2));
    const std::optional<std::string> shown = hover.advance(0.2);
    ASSERT_TRUE(shown);
    EXPECT_EQ(*shown, "peace");
    EXPECT_FALSE(hover.advance(1.0));
    EXPECT_EQ(hover.entry("Peace").get("example_1").to_string(), "Peace helps people talk kindly.");
    EXPECT_TRUE(hover.entry("river").empty());
}

TEST(ReviewPictureMemory, RecentAndOftenUsedPicturesWeighLess) {
    ReviewPictureMemory memory;
    for (const char* path : {"a", "b", "c"}) memory.register_image("", path);
    // Each use costs 4, and a place in the recent list costs 2.5 counted from the oldest: c is
    // third, so 3 * 2.5 = 7.5.
    EXPECT_DOUBLE_EQ(memory.diversity_weight("", "c", 100.0), 100.0 - 4.0 - 7.5);
    EXPECT_DOUBLE_EQ(memory.diversity_weight("", "a", 100.0), 100.0 - 4.0 - 2.5);
    EXPECT_DOUBLE_EQ(memory.diversity_weight("", "z", 100.0), 100.0);
    EXPECT_DOUBLE_EQ(memory.diversity_weight("", "", 100.0), 100.0 - 9999.0);

    memory.register_image(" Cat ", "a");  // a again, now cat's last picture; its oldest place counts
    EXPECT_DOUBLE_EQ(memory.diversity_weight("cat", "a", 100.0), 100.0 - 8.0 - 2.5 - 8.0);
    for (int i = 0; i < 10; ++i) memory.register_image("", "d");
    EXPECT_EQ(memory.recent_paths().size(), ReviewPictureMemory::kRecentLimit);
    EXPECT_DOUBLE_EQ(memory.diversity_weight("", "b", 100.0), 100.0 - 4.0);  // dropped from the recent list
}

}  // namespace
