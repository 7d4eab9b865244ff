// The review's dictionary entry for its word and the lesson variation by the
// player's age and the clock.
#include <gtest/gtest.h>

#include "engine/core/string_utils.h"
#include "game/review/review_dictionary_entry.h"
#include "game/review/review_lesson_variation.h"
#include "tests/game/review/review_fixture.h"

namespace {

using game::review::review_dictionary_entry;
using game::review::VariationInputs;

TEST(ReviewDictionaryEntry, BuiltInEntryGetsTheIdiomOfItsWordGroup) {
    const eng::Dictionary apple = review_dictionary_entry("Apple");
    EXPECT_EQ(apple.get("english_meaning").to_string(), "a round fruit that grows on trees and is good to eat");
    EXPECT_EQ(apple.get("example").to_string(), "This apple is red.");
    // The idiom is not part of the table's text but chosen by the group of the word: apple belongs
    // to health.
    EXPECT_EQ(apple.get("example_2").to_string(), "Canadian idiom: I keep my stick on the ice when I protect my health.");

    // The base key finds the table entry; the idiom is built from the clean word.
    const eng::Dictionary apples = review_dictionary_entry("Apples");
    EXPECT_EQ(apples.get("example").to_string(), "This apple is red.");
    EXPECT_NE(apples.get("example_2").to_string(), apple.get("example_2").to_string());
    EXPECT_TRUE(eng::contains(apples.get("example_2").to_string(), "apples"));
}

TEST(ReviewDictionaryEntry, UnknownAndEmptyWordsStillGetAFullEntry) {
    // The last word has no letters left after cleaning and must behave like the empty one. Every
    // field is still filled, so a caller can show the entry without checking it.
    for (const std::string word : {"zebra", "", "!!"}) {
        const eng::Dictionary entry = review_dictionary_entry(word);
        EXPECT_EQ(entry.get("english_meaning").to_string(), "a useful English word that appears in this lesson") << word;
        EXPECT_TRUE(eng::begins_with(entry.get("example_2").to_string(), "Canadian idiom: ")) << word;
        EXPECT_FALSE(eng::trim(entry.get("example").to_string()).empty()) << word;
    }
    EXPECT_TRUE(eng::contains(review_dictionary_entry("zebra").get("example").to_string(), "zebra"));
}

// Runtime entries are looked up by the base key as well, so Kites finds kite, and extra fields
// such as level come along. The edits below would reach the runtime dictionary or the built-in
// table if the entry shared its storage with them.
TEST(ReviewDictionaryEntry, RuntimeEntryWinsAndEntriesAreFreshCopies) {
    const eng::Dictionary runtime{{"kite", eng::Dictionary{{"english_meaning", "a toy that flies"}, {"level", 2}}}};
    eng::Dictionary kite = review_dictionary_entry("Kites", runtime);
    EXPECT_EQ(kite.get("english_meaning").to_string(), "a toy that flies");
    EXPECT_EQ(kite.get("level").to_int(), 2);
    kite.set("english_meaning", "changed");
    EXPECT_EQ(runtime.get("kite").as_dictionary().get("english_meaning").to_string(), "a toy that flies");
    eng::Dictionary apple = review_dictionary_entry("apple");
    apple.set("example", "changed");
    EXPECT_EQ(review_dictionary_entry("apple").get("example").to_string(), "This apple is red.");
}

TEST(ReviewLessonVariation, AgeAndBandTable) {
    // Text that is no number gives the default age of 12. A number out of range is held to 7 or
    // 120, so 3 gives 7 and 400 gives 120. The last row is too large for an int and counts as no
    // number: it gives 12, not 120.
    const std::vector<std::tuple<std::string, int, std::string>> cases = {
        {"", 12, "preteen"},  {"abc", 12, "preteen"}, {"9", 9, "child"},    {"13", 13, "preteen"},
        {"17", 17, "teen"},   {"18", 18, "adult"},    {"3", 7, "child"},    {"400", 120, "adult"},
        {"99999999999", 12, "preteen"},
    };
    for (const auto& [text, age, band] : cases) {
        EXPECT_EQ(game::review::review_player_age(text), age) << text;
        EXPECT_EQ(game::review::review_age_band(age), band) << text;
    }
}

TEST(ReviewLessonVariation, FollowUpSentenceByIndexAndBand) {
    // 0 solved, index 0, "review" (6 letters), 5000 ms: (78 + 5) mod 97 = 83, message index 3.
    EXPECT_EQ(game::review::review_variation_index("review", {0, 0, 12, 5000}), 83);
    // 83 mod 8 = 3 picks the sentence. The message already ends with a full stop, so none is added
    // before it.
    EXPECT_EQ(game::review::review_lesson_message("review", "Well done.", {0, 0, 8, 5000}),
              "Well done. Small practice helps me grow.");

    // Find clock values that give message indexes 2 and 0 for "review".
    auto ticks_for_message = [](int message_index) {
        // The loop has no upper bound and ends only when a clock value gives the wanted index, so
        // only 0 to 7 may be asked for. It searches with age 12, while the messages below use 8
        // and 30, and so relies on the age not moving the index.
        for (std::uint64_t ticks = 0;; ticks += 997) {
            if (game::review::review_variation_index("review", {0, 0, 12, ticks}) % 8 == message_index) return ticks;
        }
    };
    EXPECT_EQ(game::review::review_lesson_message(
                  "review", "Complete one puzzle first. Then Review will replay the same solved puzzle automatically.",
                  {0, 0, 8, ticks_for_message(2)}),
              "Complete one puzzle first. Then Review will replay the same solved puzzle automatically. I look, listen, "
              "and try again.");
    // This message lacks its full stop and gets one before the sentence is joined on. Age 30 draws
    // from the adult sentences.
    EXPECT_EQ(game::review::review_lesson_message("review", "Well done", {0, 0, 30, ticks_for_message(0)}),
              "Well done. This image can create many questions about language, values, and life decisions.");
}

TEST(ReviewLessonVariation, ShapeVariantAndBoardShape) {
    EXPECT_EQ(game::review::review_shape_variant({3, 1, 12, 0}), "wide");
    // The age sizes the board within one shape: challenge is 4 by 3 at age 8, and 5 by 4 at age 30
    // further down.
    EXPECT_EQ(game::review::review_board_shape("challenge", 8).cols, 4);
    EXPECT_EQ(game::review::review_board_shape("challenge", 8).rows, 3);
    EXPECT_EQ(game::review::review_board_shape("focus", 30).cols, 4);
    EXPECT_EQ(game::review::review_board_shape("focus", 30).rows, 4);

    review_test::ReviewFixture fixture;
    game::review::apply_shape_variation_to_board(fixture.host.board, {3, 0, 30, 0}, false);  // 33 mod 5 = 3: challenge
    EXPECT_EQ(fixture.host.board->cols, 5);
    EXPECT_EQ(fixture.host.board->rows, 4);
    // A missing board must be passed over. There is nothing to compare, so the test passes by
    // returning from the call.
    game::review::apply_shape_variation_to_board(nullptr, {}, false);
}

}  // namespace
