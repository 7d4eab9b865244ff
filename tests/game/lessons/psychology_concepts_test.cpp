/*
 * Checks how a psychology lesson gets its focus word, lesson number and final sentence. The
 * selector takes a concept from the row's context or else rotates through the track's pool by
 * lesson number, passing over concepts it was told to remember. Choosing does not record anything,
 * so a caller must call remember before the next choice can differ. The free functions for words
 * and numbers keep no state.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/core/string_utils.h"
#include "game/generator/generator_contract.h"
#include "game/lessons/lessons_contract.h"
#include "game/lessons/psychology_concepts.h"
#include "game/services/record_fields.h"

namespace {

using namespace game::lessons;
namespace gk = game::generator::contract::keys;
namespace lk = game::lessons::contract::keys;
using game::services::text_of;

// The lesson is a Variant so that tests can pass numbers and text alike. The default word plan
// matches no context rule, which leaves the choice to the rotation.
eng::Dictionary row(eng::Variant lesson, const char* word = "plan") {
    return eng::Dictionary{{lk::lesson, lesson}, {gk::word, word}, {gk::sentence, "A quiet plan."}};
}

TEST(PsychologyConcepts, RotationContextAndMemory) {
    PsychologyConceptSelector selector;
    // Lesson 7 lands on the pool's last entry, so the step past a remembered Balance has to wrap.
    EXPECT_EQ(selector.select_rotating_concept(row(7), "", "psychology_parenting"), "Balance");
    selector.remember("Balance", "");
    EXPECT_EQ(selector.select_rotating_concept(row(7), "", "psychology_parenting"), "Support");  // wraps to 0

    PsychologyConceptSelector fresh;
    const struct {
        const char* word;
        const char* mode;
        const char* concept_word;
    } context[] = {
        {"interest", "psychology_general", "Balance"},       // "rest" inside a word counts
        {"talk and rest", "psychology_general", "Balance"},  // rules in their order
        {"a long talk", "psychology_general", "Communication"},
        {"courage", "psychology_parenting", "Listening"},  // Confidence is not in this pool: rotation (index 1)
    };
    for (const auto& c : context)
        EXPECT_EQ(fresh.select_rotating_concept(row(1, c.word), "", c.mode), c.concept_word) << c.word;
    // A recent context concept is ignored: the rotation from index 1 skips the recent Balance.
    fresh.remember("Balance", "");
    // The word forest contains "rest" and would give Balance by context.
    EXPECT_EQ(fresh.select_rotating_concept(row(1, "forest"), "", "psychology_general"), "Listening");
}

TEST(PsychologyConcepts, LessonNumbers) {
    EXPECT_EQ(psychology_extract_lesson_number(row(" 12 ")), 12);
    EXPECT_EQ(psychology_extract_lesson_number(row(3.9)), 3);
    // Text that is not wholly a number is not cut down to 4; the id is asked next.
    eng::Dictionary passed_over = row("4b");
    passed_over.set(lk::id, 9);
    EXPECT_EQ(psychology_extract_lesson_number(passed_over), 9);
    // With no number to read, one is derived from the row and the second argument: repeatable,
    // never negative, and different for s and t.
    const eng::Dictionary plain{{lk::module, "m1"}, {gk::word, "calm"}};
    EXPECT_EQ(psychology_extract_lesson_number(plain, "s"), psychology_extract_lesson_number(plain, "s"));
    EXPECT_GE(psychology_extract_lesson_number(plain, "s"), 0);
    EXPECT_NE(psychology_extract_lesson_number(plain, "s"), psychology_extract_lesson_number(plain, "t"));
}

TEST(PsychologyConcepts, FinalPolishPrefixesAndRepeats) {
    PsychologyConceptSelector selector;
    const eng::Dictionary general = selector.final_polish(row(0), "", "", "psychology_general");
    EXPECT_EQ(text_of(general.get(gk::word)), "Support");
    EXPECT_TRUE(eng::begins_with(text_of(general.get(gk::sentence)), "Did you know? Support"));
    EXPECT_EQ(text_of(general.get(lk::hint)), "Look for the word: Support");
    // The three keys of row() and the hint make four, so Support gets no word key, while Respect
    // below does.
    EXPECT_EQ(general.size(), 4u);
    const eng::Dictionary career = selector.final_polish(row(0), "", "", "psychology_career");
    EXPECT_TRUE(eng::begins_with(text_of(career.get(gk::sentence)), "Career lesson: Responsibility"));
    const eng::Dictionary respect = selector.final_polish(row(11), "", "", "language");  // general pool and prefix
    EXPECT_EQ(text_of(respect.get(gk::word)), "Respect");
    EXPECT_EQ(text_of(respect.get(lk::word_key)), "respect");
    EXPECT_EQ(text_of(respect.get(lk::hint)), "Look for the word: Respect");

    // Five different sentences for one concept, then the start one again.
    std::vector<std::string> shown;
    PsychologyConceptSelector walk;
    for (int i = 0; i < 6; ++i) {
        shown.push_back(walk.best_sentence_for_word("Patience", "", "psychology_teen"));
        // Without this step the walk would not move on to the next sentence.
        walk.remember("", shown.back());
    }
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.begin() + 5).size(), 5u);
    EXPECT_EQ(shown[5], shown[0]);
    EXPECT_TRUE(eng::begins_with(shown[0], "Teen growth: Patience"));
    // Six although the first and last are equal: repeats are kept.
    EXPECT_EQ(walk.recent_sentences().size(), 6u);
    // 6 + 20 sentences are cut to 18, and twenty times Growth to 6.
    for (int i = 0; i < 20; ++i) walk.remember("Growth", "s" + std::to_string(i));
    EXPECT_EQ(walk.recent_sentences().size(), 18u);
    EXPECT_EQ(walk.recent_concepts().size(), 6u);
}

TEST(PsychologyConcepts, WordTests) {
    const struct {
        const char* word;
        bool weak;
    } weak[] = {{"Be", true}, {"ok", true}, {"module", true}, {"", true}, {"Support", false}};
    // Short, generic and empty words are weak.
    for (const auto& c : weak) EXPECT_EQ(psychology_is_weak_focus_word(c.word), c.weak) << c.word;
    // Case, outer blanks and the full stop are ignored.
    EXPECT_TRUE(psychology_is_allowed_final_concept(" growth. "));
    EXPECT_FALSE(psychology_is_allowed_final_concept("calm"));
    EXPECT_EQ(psychology_title_word("self_CONTROL!"), "Self control");
    EXPECT_EQ(psychology_track_key("teen"), "psychology_teen");
    EXPECT_EQ(psychology_track_key("simple_birds"), "psychology_general");
    // A hyphen parts words, but help inside Helpful is no match.
    EXPECT_TRUE(psychology_sentence_contains_word("Kind-hearted people help.", "hearted"));
    EXPECT_FALSE(psychology_sentence_contains_word("Helpful people.", "help"));
}

}  // namespace
