/*
 * Checks two steps that rewrite a unit's display keys: one builds the highlight record for a focus
 * word, the other strips the texts of simple worlds. Both take a dictionary or plain strings and
 * return a new dictionary, and both hand back an equal unit when they have nothing to do.
 */
#include <gtest/gtest.h>

#include "game/generator/generator_contract.h"
#include "game/lessons/highlight_keys.h"
#include "game/lessons/lessons_contract.h"

namespace {

using namespace game::lessons;
namespace lk = game::lessons::contract::keys;
namespace gk = game::generator::contract::keys;

TEST(HighlightKeys, RecordOfTheFocusWord) {
    // The full stop is dropped, then the word is kept in two forms: lower case as the key and
    // capitalized for display. The exact size catches a key being added or lost.
    const eng::Dictionary apple = build_smart_highlight_meta("Apple.", "", "language");
    EXPECT_EQ(apple.size(), 18u);
    EXPECT_EQ(apple.get(lk::smart_highlight_word_key).as_string(), "apple");
    EXPECT_EQ(apple.get(lk::educational_focus_word).as_string(), "Apple");
    EXPECT_EQ(apple.get(lk::smart_highlight_hint).as_string(), "Focus word: Apple");
    EXPECT_EQ(apple.get(lk::learning_keyword_hint).as_string(), "Learn this word first: Apple");
    EXPECT_EQ(apple.get(lk::smart_highlight_font_boost).to_float(), 1.28);

    // The underscore becomes a space, yet "x ray" stays a single token. The mode name is
    // normalized too: "history" maps to simple_historic_buildings, and an unknown name falls back
    // to "language".
    const eng::Dictionary ray = build_smart_highlight_meta("x_ray", "", "history");
    EXPECT_EQ(ray.get(lk::smart_highlight_tokens), eng::Variant(eng::PackedStringArray{"x ray"}));
    EXPECT_EQ(ray.get(lk::smart_highlight_word).as_string(), "X ray");
    EXPECT_EQ(ray.get(lk::learning_keyword_mode).as_string(), "simple_historic_buildings");
    EXPECT_EQ(build_smart_highlight_meta("Owl", "", "no such world").get(lk::learning_keyword_mode).as_string(),
              "language");

    EXPECT_EQ(build_smart_highlight_meta("", "A is for Apple.").get(lk::smart_highlight_word_key).as_string(), "apple");
    EXPECT_TRUE(build_smart_highlight_meta("", "I see a cat.").empty());
    const eng::Dictionary unit{{gk::word, "cat"}};
    EXPECT_EQ(apply_smart_highlight_meta(unit, "", "I see a cat."), unit);
}

TEST(HighlightKeys, SimpleWorldsBecomeSentenceFree) {
    const eng::Dictionary unit{{gk::sentence, "I see an owl."},
                               {gk::sentence_text, "I see an owl."},
                               {gk::word, "Owl"},
                               {gk::word_tokens, eng::PackedStringArray{"I", "see"}},
                               {gk::hint_text, "Look"},
                               {lk::smart_highlight_enabled, true}};
    // Three ways to skip the step: the language world, a psychology world, or the last argument
    // set to false.
    EXPECT_EQ(make_simple_world_sentence_free(unit, "language"), unit);
    EXPECT_EQ(make_simple_world_sentence_free(unit, "psychology_teen"), unit);
    EXPECT_EQ(make_simple_world_sentence_free(unit, "simple_birds", false), unit);

    const eng::Dictionary freed = make_simple_world_sentence_free(unit, "simple_birds");
    // The unit starts with 6 keys, and 4 of them (sentence_text, word_tokens, hint_text and
    // smart_highlight_enabled) are among the 25 written, so 6 + 25 - 4 = 27.
    EXPECT_EQ(freed.size(), unit.size() + 25 - 4);  // sentence and word stay; the 25 keys are written
    EXPECT_EQ(freed.get(gk::sentence_text).as_string(), "");
    EXPECT_TRUE(freed.get(gk::word_tokens).as_packed_strings().empty());
    EXPECT_TRUE(freed.get(gk::translation_pack).as_dictionary().empty());
    EXPECT_FALSE(freed.get(lk::smart_highlight_enabled).to_bool());
    EXPECT_EQ(freed.get(gk::puzzle_mode).as_string(), "simple_birds");
    EXPECT_EQ(freed.get(gk::sentence).as_string(), "I see an owl.");
    EXPECT_EQ(freed.get(gk::word).as_string(), "Owl");
    // A second pass must change nothing, so running the step twice on one unit does no harm.
    EXPECT_EQ(make_simple_world_sentence_free(freed, "simple_birds"), freed);
}

}  // namespace
