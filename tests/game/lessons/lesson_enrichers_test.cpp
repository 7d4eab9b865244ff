// The pedagogy and image enrichers, alone and through the generator's bridge.
#include "game/lessons/educational_image_director.h"
#include "game/lessons/kids_pedagogy_director.h"
#include "game/services/record_fields.h"
#include "tests/game/lessons/lessons_fixture.h"

namespace lessons_test {
namespace {

using game::lessons::EducationalImageDirector;
using game::lessons::KidsPedagogyDirector;
using game::services::text_of;

// Holds both enrichers as plain members, with no generator or scene tree, so these tests show what
// each does to a unit by itself.
class LessonEnrichersTest : public ::testing::Test {
protected:
    // The default age of 8 falls in the word_picture_sentence band; tests that don't care about
    // age leave it out.
    eng::Dictionary enrich(const eng::Dictionary& unit, std::int64_t age = 8) {
        pedagogy.debug_prints = false;
        return pedagogy.enrich_lesson(unit, age);
    }
    KidsPedagogyDirector pedagogy;
    EducationalImageDirector image;
};

// The mode has four age bands, with edges at 8, 11 and 14, but the message changes just once, at
// 11. Age -1 is treated like a young child. The goal depends on the unit's level and not on the
// age.
TEST_F(LessonEnrichersTest, AgeChoosesModeAndMessageAndLevelTheGoal) {
    const std::string gentle = "Great try. Small practice helps you grow.";
    const std::string growing = "Good progress. Learning grows with repetition.";
    const struct {
        std::int64_t age;
        const char* mode;
        // A reference, so the rows share the two strings above; those must stay declared before
        // the table.
        const std::string& message;
    } ages[] = {{-1, "visual_first", gentle},          {7, "visual_first", gentle},
                {8, "word_picture_sentence", gentle},  {10, "word_picture_sentence", gentle},
                {11, "sentence_choice_memory", growing}, {13, "sentence_choice_memory", growing},
                {14, "meaning_context_growth", growing}};
    for (const auto& c : ages) {
        const eng::Dictionary out = enrich({{gk::word, "Kite"}}, c.age);
        EXPECT_EQ(text_of(out.get(lk::pedagogy_mode)), c.mode) << c.age;
        EXPECT_EQ(text_of(out.get(lk::confidence_message)), c.message) << c.age;
    }
    // Levels below 1 count as 1, and 4.7 shares the goal of level 3. A number held as text is read
    // as a number. If both keys are present, level wins over difficulty_level, as the last row
    // shows.
    const struct {
        eng::Dictionary unit;
        const char* goal;
    } levels[] = {
        {{}, "repeat letter and word"},
        {{{lk::level, 0}}, "repeat letter and word"},
        {{{gk::difficulty_level, -3}}, "repeat letter and word"},
        {{{gk::difficulty_level, 2}}, "repeat simple sentence"},
        {{{lk::level, 3}}, "connect word to meaning"},
        {{{lk::level, 4.7}}, "connect word to meaning"},
        {{{lk::level, "2"}}, "repeat simple sentence"},
        {{{lk::level, 1e300}}, "repeat letter and word"},  // out of range counts as absent
        {{{lk::level, 1}, {gk::difficulty_level, 3}}, "repeat letter and word"},
    };
    for (const auto& c : levels) EXPECT_EQ(text_of(enrich(c.unit).get(lk::repetition_goal)), c.goal);
}

TEST_F(LessonEnrichersTest, TheAuthorityWordStandsInEveryWordKey) {
    const struct {
        eng::Dictionary unit;
        const char* word;
    } cases[] = {
        {{{gk::word, "This"}, {gk::generated_word, "Kite"}}, "Kite"},
        {{{gk::word, "  Owl  "}}, "Owl"},
        {{{gk::word, ""}, {gk::alphabet_word, "Bee"}}, "Bee"},
        {{{gk::sentence, "B is for ball!"}}, "ball"},
        {{{gk::sentence_text, "A IS FOR Apple."}}, "Apple"},
        {{{gk::sentence, "I like kites."}, {gk::word_tokens, eng::PackedStringArray{"kites"}}}, "word"},
    };
    for (const auto& c : cases) {
        const eng::Dictionary out = enrich(c.unit);
        // These keys must agree, or the picture, the review and the text could each teach a
        // different word.
        for (eng::KeyName key : {gk::word, gk::generated_word, gk::image_authority_word, gk::strict_visual_word,
                                 gk::dictionary_word, gk::review_word, gk::kids_object_word})
            EXPECT_EQ(text_of(out.get(key)), c.word) << key.text;
        // This key is the exception and holds the word in lower case.
        EXPECT_EQ(text_of(out.get(gk::visual_exact_word)), eng::to_lower(c.word));
    }
    // The underscore is turned into a space and both parts are capitalised for the question. The
    // sentence is trimmed once and written to three keys, although the unit came with just one of
    // them.
    const eng::Dictionary out = enrich({{gk::word, "ice_cream"}, {gk::sentence_text, "  I like ice cream. "}});
    EXPECT_EQ(text_of(out.get(lk::review_question)), "Can you find Ice Cream again?");
    for (eng::KeyName key : {gk::sentence, gk::sentence_text, gk::generated_sentence_text})
        EXPECT_EQ(text_of(out.get(key)), "I like ice cream.") << key.text;
    EXPECT_EQ(out.get(lk::micro_steps).as_packed_strings(),
              (eng::PackedStringArray{"Look at the picture", "Say the word", "Match the puzzle", "Repeat the sentence"}));
    EXPECT_EQ(text_of(out.get(lk::pedagogy_authority_lock)), "AAA_PAYLOAD_WORD_ONLY_NO_DEFAULT_APPLE_V1");
}

// Callers go on using the unit they pass in, so both enrichers must leave it equal to the copy
// taken before the calls.
TEST_F(LessonEnrichersTest, TheUnitPassedInStaysUntouched) {
    const eng::Dictionary unit{{gk::word, "Kite"}, {gk::real_scene, eng::Dictionary{{gk::scene_key, "kite"}}}};
    const eng::Dictionary before = unit;
    eng::Dictionary out = enrich(unit);
    // Changing the result must not reach back into the unit it was made from.
    out.set(gk::real_scene, eng::Dictionary());
    EXPECT_EQ(unit, before);
    EXPECT_FALSE(image.build_image_direction(unit).empty());
    EXPECT_EQ(unit, before);
}

// A scene key the unit brings is trimmed and put in lower case. "apple" is kept for the word Apple
// but dropped for Kite, and then the word itself is used, not the "toys" in semantic_scene_key. An
// empty scene_key also leads to the word, while an absent one lets image_search_key speak. With no
// key at all, Owl and Xenops become "birds" and Cat stays "cat".
TEST_F(LessonEnrichersTest, TheSceneKeyIsTheUnitsOwnUnlessAStrayApple) {
    const struct {
        eng::Dictionary unit;
        const char* scene;
    } cases[] = {
        {{{gk::word, "Owl"}, {gk::scene_key, " Birds "}}, "birds"},
        {{{gk::word, "Kite"}, {gk::scene_key, "apple"}, {gk::semantic_scene_key, "toys"}}, "kite"},
        {{{gk::word, "Apple"}, {gk::scene_key, "apple"}}, "apple"},
        {{{gk::word, "Kite"}, {gk::scene_key, ""}, {lk::image_search_key, "toys"}}, "kite"},
        {{{gk::word, "Kite"}, {lk::image_search_key, "toys"}}, "toys"},
        {{{gk::word, "Owl"}}, "birds"},
        {{{gk::word, "Xenops"}}, "birds"},
        {{{gk::word, "Cat"}}, "cat"},
        {{{gk::word, "Ice Cream"}}, "ice cream"},
    };
    for (const auto& c : cases) EXPECT_EQ(text_of(image.build_image_direction(c.unit).get(gk::scene_key)), c.scene);

    // The first key present decides, even when it is blank: an empty strict_visual_category gives
    // "language" although "toy" and "fun" follow it. The object kind counts once the strict key is
    // absent.
    const struct {
        eng::Dictionary unit;
        const char* category;
    } categories[] = {
        {{{gk::strict_visual_category, "Animal"}}, "animal"},
        {{{gk::strict_visual_category, ""}, {gk::kids_object_kind, "toy"}, {gk::category, "fun"}}, "language"},
        {{{gk::kids_object_kind, " Toy "}}, "toy"},
        {{}, "language"},
    };
    for (const auto& c : categories)
        EXPECT_EQ(text_of(image.build_image_direction(c.unit).get(gk::category)), c.category);
}

TEST_F(LessonEnrichersTest, TheDirectionCarriesItsRulesAndPrompt) {
    const eng::Dictionary direction = image.build_image_direction(
        {{gk::word, "Owl"}, {gk::scene_key, "birds"}, {gk::strict_visual_category, "animal"},
         {gk::sentence, "O is for Owl."}});
    // The size is fixed so that a field added to the direction or lost from it shows up here.
    EXPECT_EQ(direction.size(), 12u);
    EXPECT_TRUE(direction.get(lk::ok).to_bool());
    EXPECT_EQ(text_of(direction.get(lk::word_lower)), "owl");
    EXPECT_EQ(text_of(direction.get(lk::focus_rule)), "one clear main learning object: Owl");
    // The whole prompt is compared, so a change to its wording, or to the order of word, scene,
    // category and sentence, has to be made here too.
    EXPECT_EQ(text_of(direction.get(gk::prompt)),
              "Quillbrook AAA educational image. Main learning word: Owl. Visual scene key: birds. Category: animal. "
              "Sentence: 'O is for Owl.'. Show ONE large clear Owl as the main subject. Use bright friendly colors, "
              "simple child-safe background, high contrast, glossy educational style, mobile jigsaw readability, no "
              "text in image, no watermark, no unrelated apple fallback.");
    // "that" is a filler and not a lesson word. The neutral "word" then goes into the word fields
    // and the prompt alike, so the two cannot drift apart.
    const eng::Dictionary none = image.build_image_direction({{gk::word, "that"}});
    EXPECT_EQ(text_of(none.get(gk::word)), "word");
    EXPECT_EQ(text_of(none.get(lk::word_lower)), "word");
    EXPECT_TRUE(eng::begins_with(text_of(none.get(gk::prompt)),
                                 "Quillbrook AAA educational image. Main learning word: word."));
}

// Uses the full fixture, because here the enrichers are reached through the generator and not
// built by the test.
class EnricherBridgeTest : public LessonsFixture {};

TEST_F(EnricherBridgeTest, TheGeneratorMakesBothEnrichersFromItsSettings) {
    make(false, false);
    ASSERT_NE(generator->get_kids_pedagogy_director(), nullptr);
    ASSERT_NE(generator->get_educational_image_director(), nullptr);
    EXPECT_EQ(generator->get_kids_pedagogy_director()->get_name(), "KidsPedagogyDirector");
    const eng::Dictionary unit = generator->apply_pedagogy_and_image_directors(
        {{gk::word, "Owl"}, {gk::sentence, "O is for Owl."}, {gk::category, "animal"}}, 0);
    EXPECT_EQ(text_of(unit.get(lk::pedagogy_mode)), "word_picture_sentence");  // the default age 8
    // The canonicaliser gave the unit the word's own scene key before the image enricher ran.
    EXPECT_EQ(text_of(unit.get(gk::educational_image_direction).as_dictionary().get(gk::scene_key)), "owl");
    // Had the image enricher worked on the raw unit, Owl without a scene key would have given
    // "birds", as the test of scene keys shows; "owl" proves that the canonicaliser ran first.
    EXPECT_TRUE(eng::contains(text_of(unit.get(gk::image_prompt)), "Main learning word: Owl."));
    // The prompt is stored under two keys, and readers of either must see the same text.
    EXPECT_EQ(unit.get(gk::image_prompt), unit.get(gk::generated_image_prompt));
}

}  // namespace
}  // namespace lessons_test
