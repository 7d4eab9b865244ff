/*
 * Exercises the resolution of puzzle ids and the free functions that build a lesson's text from a
 * level, an age, an id and a sentence. The id tests run on a generator set up by the fixture, and
 * its cycle cursor carries over from call to call, so the order of calls inside such a test
 * matters. The other tests pass plain values and compare whole results, which pins exact wording,
 * punctuation and range limits.
 */
#include <gtest/gtest.h>

#include "game/generator/lesson_text.h"
#include "tests/game/generator/generator_fixture.h"

namespace generator_test {
namespace {

using namespace game::generator;

class PuzzleIdPolicyTest : public GeneratorFixture {};

// A small positive id is folded into the 520 ids from 1001 to 1520: 5 gives 1001 + 5 = 1006, and
// 1000 gives 1001 + 1000 % 520 = 1481. From 1001 upwards the id stands until the cap of 1000000.
TEST_F(PuzzleIdPolicyTest, LanguageWorldMapsIdsIntoTheAlphabetCycle) {
    make_generator();
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {5, 1006}, {1000, 1481}, {1001, 1001}, {1520, 1520}, {1521, 1521}, {2000000, 1000000}};
    for (const auto& [requested, resolved] : cases) EXPECT_EQ(generator->resolve_puzzle_id(requested), resolved) << requested;
    // Zero and negative requests draw the next id of the cycle. The positive requests above must
    // not have moved the cursor, or this would not be 1001; -3 gives 1002 because it is the second
    // draw.
    EXPECT_EQ(generator->resolve_puzzle_id(0), 1001);
    EXPECT_EQ(generator->resolve_puzzle_id(-3), 1002);
    // The two draws above and these 518 use up all 520 ids.
    for (int i = 0; i < 518; ++i) generator->resolve_puzzle_id(0);
    EXPECT_EQ(generator->resolve_puzzle_id(0), 1001);  // the 521st walks round to the start
}

TEST_F(PuzzleIdPolicyTest, OtherWorldsAndTheSwitchedOffCycleClampOnly) {
    make_generator();
    // Both passes share one generator, so the second must set the language mode again before it
    // switches the cycle off.
    for (bool other_world : {true, false}) {
        SCOPED_TRACE(other_world ? "other world" : "cycle off");
        if (other_world) generator->set_quillbrook_puzzle_mode("animals");
        else {
            generator->set_quillbrook_puzzle_mode("language");
            generator->enable_language_alphabet_cycle = false;
        }
        EXPECT_EQ(generator->resolve_puzzle_id(0), 1001);
        EXPECT_EQ(generator->resolve_puzzle_id(-8), 1001);
        EXPECT_EQ(generator->resolve_puzzle_id(7), 7);
        EXPECT_EQ(generator->resolve_puzzle_id(2000000), 1000000);
        // Clamping has to leave the cursor alone, even for 0 and -8, which would advance it in a
        // running cycle.
        EXPECT_EQ(generator->_language_cycle_cursor, 0);
    }
}

TEST(LessonText, LevelPolicy) {
    struct Case {
        std::int64_t level, age, id;
        int expected;
    };
    // A level of 3 is kept whatever the id, while 0, 5 and -1 are replaced by a level worked out
    // from age and id. For age 8 the result does not rise steadily with the id: 5000 gives 2,
    // 10000 gives 1, 250000 gives 3 and 255000 gives 2.
    const Case cases[] = {
        {3, 8, 999999, 3}, {0, 8, 1, 1},      {5, 8, 5000, 2},    {0, 8, 10000, 1}, {0, 8, 250000, 3},
        {0, 8, 255000, 2}, {0, 10, 500000, 2}, {0, 11, 600000, 3}, {0, 14, 500000, 3}, {-1, 15, 900000, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(resolve_level(c.level, c.age, c.id), c.expected) << c.level << "/" << c.id;
    EXPECT_EQ(level_for_progress(600000), 3);
    EXPECT_EQ(level_for_progress(750000), 4);
}

TEST(LessonText, SentencesTokensAndBands) {
    EXPECT_EQ(sanitize_sentence("   "), "I can learn.");
    EXPECT_EQ(sanitize_sentence(" I  can   read "), "I can read.");
    EXPECT_EQ(sanitize_sentence("Wow!"), "Wow!");
    EXPECT_EQ(sanitize_sentence("Why?"), "Why?");
    // Punctuation is deleted, not treated as a separator, so "stop.Now" becomes one token; the
    // apostrophe in "can't" survives.
    EXPECT_EQ(tokenize_sentence("I can't, stop.Now: go!"), (eng::PackedStringArray{"I", "can't", "stopNow", "go"}));
    EXPECT_EQ(tokenize_sentence("  "), eng::PackedStringArray{});
    const std::pair<int, const char*> bands[] = {{3, "A_4_6"},    {6, "A_4_6"},    {7, "B_7_10"},
                                                 {10, "B_7_10"},  {11, "C_11_14"}, {14, "C_11_14"},
                                                 {15, "D_15_PLUS"}, {-2, "A_4_6"}};
    for (const auto& [age, band] : bands) EXPECT_EQ(age_band_for(age), band) << age;
    // Items are trimmed, numbers become text and blanks are dropped; a value that is not an array
    // gives an empty list, not a list of one.
    EXPECT_EQ(variant_to_packed_string_array(eng::Array{" a ", 3, "", "b"}), (eng::PackedStringArray{"a", "3", "b"}));
    EXPECT_EQ(variant_to_packed_string_array("text"), eng::PackedStringArray{});
}

TEST(LessonText, HintsExplanationsAndTranslationPack) {
    for (int level : {0, 1, 2, 3, 4}) EXPECT_EQ(build_hint_text({}, level), "Start with the first word.");
    const eng::PackedStringArray tokens{"Cats", "nap"};
    EXPECT_EQ(build_hint_text(tokens, 1), "Look for the word: Cats");
    EXPECT_EQ(build_hint_text(tokens, 2), "Build the sentence from left to right. First word: Cats");
    EXPECT_EQ(build_hint_text(tokens, 3), "Think about the meaning, then place the words in order.");
    EXPECT_EQ(build_hint_text(tokens, 9), "Read the full idea first, then build the sentence carefully.");
    EXPECT_EQ(build_explanation({}, "Cats nap.", 2),
              "Learn with Quillbrook. Sentence: Cats nap. Level 2 helps the player practice simple English and a "
              "meaningful life lesson.");
    EXPECT_EQ(build_explanation(eng::Dictionary{{gk::lesson_goal, "Stay calm."}, {gk::lesson_type, "psychology_learning"}},
                                "I breathe.", 3),
              "Stay calm. Sentence: I breathe. Level 3 supports targeted psychology learning with a matched visual scene.");
    const eng::Dictionary pack = build_translation_pack("Hi.", "fa");
    EXPECT_EQ(pack.get(gk::locale).as_string(), "fa");
    EXPECT_EQ(pack.get(gk::source).as_string(), "local_hint_v1");
    EXPECT_EQ(pack.get(gk::meaning_hint).as_string(), "Hi.");
}

}  // namespace
}  // namespace generator_test
