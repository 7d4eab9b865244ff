/*
 * Runs the language engines through a real generator and checks the units they return. The early
 * tests follow a request from the age gate to the kids or the general engine, and check how a
 * running total becomes a letter and frame, or an id and level. The later ones check the steps
 * applied to a finished unit: tagging, the rewrite for an independent world, and the final pass
 * before release. Settings live on the generator and are changed there between calls, so make()
 * has to run before a test touches them.
 */
#include "game/content/content_contract.h"
#include "game/lessons/lesson_helpers.h"
#include "game/services/record_fields.h"
#include "tests/game/lessons/lessons_fixture.h"

namespace lessons_test {
namespace {

using game::services::text_of;

// Holds two scene rows, one named and one "default", so a test can tell a found row from a missing
// one.
class SceneTable : public eng::Node {
    ENG_CLASS(SceneTable, eng::Node)

    static void bind_members(eng::ClassInfo& c) {
        // The table is exposed as a property under the contract's name, and a new dictionary is
        // built at each read, so a caller that edits its result leaves the next read unchanged.
        c.property(game::content::contract::real_scene_blueprints, [](const SceneTable&) {
            return eng::Dictionary{
                {"calm_lake", eng::Dictionary{{gk::main_subject, "a calm lake"}, {gk::mood, "quiet"}}},
                {"default", eng::Dictionary{{gk::main_subject, "a default scene"}}}};
        });
    }
};

class LanguageEnginesTest : public LessonsFixture {};

// With the kids pack forced, ages up to and including 13 get the kids engine, and so does the
// unknown age -1; 14 is the first general age. With the setting off, even age 5 goes to the
// general engine.
TEST_F(LanguageEnginesTest, AgeChoosesTheKidsOrTheGeneralEngine) {
    make();
    const struct {
        std::int64_t age;
        bool force;
        const char* runtime;
    } cases[] = {
        {-1, true, "kids_az_520_visual_alphabet_learning"}, {0, true, "kids_az_520_visual_alphabet_learning"},
        {13, true, "kids_az_520_visual_alphabet_learning"}, {14, true, "sentence_building_language_learning"},
        {5, false, "sentence_building_language_learning"},
    };
    for (const auto& c : cases) {
        // The setting is changed on the live generator, so the engines must read it at each call
        // rather than keep a copy.
        generator->qbk_language_force_kids_pack_for_children = c.force;
        const eng::Dictionary unit = engines->generate_language_engine(3, c.age, "en");
        EXPECT_EQ(text_of(unit.get(gk::runtime_type)), c.runtime) << c.age;
        EXPECT_EQ(text_of(unit.get(gk::engine_name)), "LanguageEngine");
        EXPECT_EQ(text_of(unit.get(gk::world)), "language");
    }
}

TEST_F(LanguageEnginesTest, KidsEngineServesTheAtoZIndexAndRemembersIt) {
    make();
    const struct {
        std::int64_t total;
        const char* letter;
        std::int64_t frame, cycle;
    } cases[] = {
        {0, "A", 1, 0}, {519, "Z", 20, 0}, {520, "A", 1, 1}, {-7, "A", 1, 0}, {1065, "B", 6, 2},
    };
    for (const auto& c : cases) {
        const eng::Dictionary unit = engines->generate_kids_language_engine(c.total, -1, "");
        EXPECT_EQ(text_of(unit.get(gk::letter)), c.letter) << c.total;
        EXPECT_EQ(unit.get(lk::az_frame).to_int(), c.frame) << c.total;
        EXPECT_EQ(engines->_qbk_active_alphabet_cycle_round, c.cycle) << c.total;
        EXPECT_EQ(engines->_qbk_active_alphabet_letter_index, c.letter[0] - 'A') << c.total;
    }
    // The last total is remembered whole, not reduced to its place in the 520 frames.
    EXPECT_EQ(engines->_qbk_active_alphabet_completed_total, 1065);
}

TEST_F(LanguageEnginesTest, GeneralEngineAsksGenerateForTheNextIdAndItsLevel) {
    make();
    // The level stops at 4 however large the total is. INT64_MAX is in the list because adding one
    // to it would overflow.
    const struct { std::int64_t total, level; } cases[] = {{0, 1}, {4999, 2}, {1000000, 4}, {5000000, 4}, {INT64_MAX, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(engines->generate_general_language_engine(c.total, 20, "en").get(gk::english_level).to_int(), c.level)
            << c.total;
    // At a total of one million the id is still 1000000, not 1000001.
    EXPECT_EQ(engines->generate_general_language_engine(1000000, 20, "en").get(gk::puzzle_id).to_int(), 1000000);
}

// A category already in the unit survives tagging, while the mode is still built from the world
// and the category argument. With no category present, the fun world's "birds" becomes
// "simple_birds".
TEST_F(LanguageEnginesTest, TaggingKeepsAPresentCategory) {
    const eng::Dictionary tagged =
        game::lessons::tag_engine_payload(eng::Dictionary{{gk::category, "language"}}, "teen", "PsychologyEngine",
                                          "psychology", "json_curriculum_psychology_learning");
    EXPECT_EQ(text_of(tagged.get(gk::category)), "language");
    EXPECT_EQ(text_of(tagged.get(gk::puzzle_mode)), "psychology_teen");
    EXPECT_EQ(text_of(tagged.get(gk::engine_owner)), "PuzzleGenerator");
    EXPECT_EQ(text_of(game::lessons::tag_engine_payload({}, "birds", "FunEngine", "fun", "x").get(gk::category)),
              "simple_birds");
    // Entries are trimmed, blank ones dropped and numbers turned into text. A blank string gives
    // an empty list, not a list with one blank entry.
    EXPECT_EQ(game::lessons::variant_to_string_array(eng::Array{" a ", "", 3}), (eng::PackedStringArray{"a", "3"}));
    EXPECT_EQ(game::lessons::variant_to_string_array("  "), eng::PackedStringArray{});
}

TEST_F(LanguageEnginesTest, IndependentWorldRewriteAndTheFinalStep) {
    make();
    // The real node goes first so that the generator never has two children of the same name.
    if (eng::Node* real = generator->lesson_content()) real->free();  // the small table stands in for it
    auto* table = new SceneTable();
    table->set_name("LessonContent");
    generator->add_child(table);
    const eng::Dictionary rewritten = engines->apply_independent_world_payload(
        eng::Dictionary{{gk::file_name, "x.png"}}, "psychology_teen", "  I   feel calm  ", "psychology_teen",
        "calm_lake", "psychology_learning", "Calm helps.", {"lake"}, 12, 1);
    // The sentence is trimmed, its inner runs of spaces shrink to one and a full stop is added;
    // the tokens and the explanation are built from this tidied form.
    EXPECT_EQ(text_of(rewritten.get(gk::sentence_text)), "I feel calm.");
    EXPECT_EQ(rewritten.get(gk::word_tokens).as_packed_strings(), (eng::PackedStringArray{"I", "feel", "calm"}));
    // The old picture name is cleared, since it belonged to the unit before the rewrite.
    EXPECT_EQ(text_of(rewritten.get(gk::file_name)), "");
    EXPECT_EQ(text_of(rewritten.get(gk::explanation_text)), "Calm helps. Sentence: I feel calm.");
    EXPECT_EQ(text_of(rewritten.get(lk::dataset_bucket)), "psychology");
    const eng::Dictionary scene = rewritten.get(gk::real_scene).as_dictionary();
    EXPECT_EQ(text_of(scene.get(gk::main_subject)), "a calm lake");
    EXPECT_EQ(text_of(scene.get(gk::scene_key)), "calm_lake");
    // A scene key without a row in the table is kept as "no_row"; it is neither blanked nor
    // replaced by the name "default".
    const eng::Dictionary other = engines->apply_independent_world_payload(
        {}, "psychology_teen", "I rest.", "psychology_teen", "no_row", "psychology_learning", "", {}, 12, 1);
    EXPECT_NE(text_of(other.get(gk::real_scene).as_dictionary().get(gk::scene_key)), "");
    EXPECT_EQ(text_of(other.get(gk::real_scene).as_dictionary().get(gk::scene_key)), "no_row");

    const eng::Dictionary psychology = engines->language_release_finalize_payload(
        eng::Dictionary{{gk::sentence_text, ""},
                        {gk::voice_line, "I breathe slowly."},
                        {gk::word, "Calm"},
                        {gk::visual_objects, eng::PackedStringArray{"lake"}}},
        -3, 8, "en", "psychology_teen");
    // With an empty sentence_text the message comes from voice_line.
    EXPECT_EQ(text_of(psychology.get(gk::message_text)), "I breathe slowly.");
    // A negative total is stored as 0.
    EXPECT_EQ(psychology.get(lk::language_release_completed_total).to_int(), 0);
    EXPECT_EQ(text_of(psychology.get(lk::world_publish_status)), "pim_final_language_law_active");
    EXPECT_EQ(text_of(psychology.get(lk::smart_highlight_word)), "Calm");
    // The final step removes the object list altogether, so has() is the right test, not a check
    // for an empty list.
    EXPECT_FALSE(psychology.has(gk::visual_objects));

    const eng::Dictionary simple = engines->language_release_finalize_payload(
        eng::Dictionary{{gk::sentence_text, "I see an owl."},
                        {gk::generated_visual_objects, eng::PackedStringArray{"owl"}}},
        4, 8, "en", "birds");
    // In a simple world the picture stands alone: the sentence is blanked although the unit came
    // with one, and the status says image only.
    EXPECT_EQ(text_of(simple.get(gk::sentence_text)), "");
    EXPECT_FALSE(simple.has(gk::generated_visual_objects));
    EXPECT_EQ(text_of(simple.get(lk::world_publish_status)), "simple_world_image_only_final");
}

}  // namespace
}  // namespace lessons_test
