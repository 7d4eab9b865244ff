/*
 * Drives the generator from a progress number to a finished lesson unit in the language world and
 * in the other worlds. In the language world a position read from node metadata picks the unit,
 * and the other worlds go to their own engines and then through a finalize step. Finished units
 * are cached under a key that includes the setup, and a hit comes back marked as such. The
 * fixture's lessons_node records the engine calls in order, so a call list that does not grow
 * proves that a unit came from the cache.
 */
#include <gtest/gtest.h>

#include "engine/os/log.h"
#include "tests/game/generator/generator_fixture.h"

namespace generator_test {
namespace {

namespace m = game::generator::contract;
// Must match the metadata name the generator reads; with another name each position in the route
// test would fall back to 0.
constexpr const char* kRouteMeta = "qbk_language_route_position_aaa";

class GenerationTest : public GeneratorFixture {};

TEST_F(GenerationTest, RoutePositionComesFromTheNodeMeta) {
    make_generator();
    // Numbers are cut to whole ones, so 3.9 gives 3, and negatives are raised to 0. Text counts
    // only if it is a whole number after trimming: " 12 " gives 12, but "2.5" gives 0, not 2.
    const std::pair<eng::Variant, std::int64_t> cases[] = {
        {5, 5}, {"7", 7}, {" 12 ", 12}, {3.9, 3}, {"x", 0}, {-4, 0}, {"2.5", 0}};
    for (const auto& [meta, position] : cases) {
        generator->set_meta(kRouteMeta, meta);
        EXPECT_EQ(generator->language_route_controller_position(40), position) << meta.to_string();
    }
    generator->remove_meta(kRouteMeta);
    generator->debug_prints = true;
    eng::log::Capture capture;
    // While the controller is enabled, missing metadata means position 0, and the caller's 40 is
    // ignored. Only with the controller switched off does the argument count, still with 0 as its
    // lower bound.
    EXPECT_EQ(generator->language_route_controller_position(40), 0);
    EXPECT_TRUE(capture.contains("LANGUAGE ROUTE META MISSING"));
    generator->qbk_language_route_controller_enabled_aaa = false;
    EXPECT_EQ(generator->language_route_controller_position(40), 40);
    EXPECT_EQ(generator->language_route_controller_position(-2), 0);
}

TEST_F(GenerationTest, LanguageWorldServesTheRouteUnitAndCachesIt) {
    make_generator();
    generator->set_meta(kRouteMeta, 6);
    // The metadata's 6 must win over the progress argument 99. The blank locale and age 0 are
    // there to be replaced by defaults, which the next call relies on to hit the same cache entry.
    const eng::Dictionary first = generator->call(m::generate_for_progress, 99, 0, " ").as_dictionary();
    EXPECT_EQ(lessons_node->calls, std::vector<std::string>{"route"});
    EXPECT_EQ(first.get(gk::puzzle_id).to_int(), 1007);
    EXPECT_EQ(first.get(gk::sentence_text).as_string(), "A is for Apple.");
    EXPECT_EQ(first.get(gk::voice_line).as_string(), "A is for Apple.");
    EXPECT_EQ(first.get(gk::word_tokens).as_packed_strings(), (eng::PackedStringArray{"A", "is", "for", "Apple"}));
    EXPECT_EQ(first.get(gk::category).as_string(), "language");
    EXPECT_EQ(first.get(gk::language_pipeline_route_position).to_int(), 6);
    EXPECT_EQ(first.get("smart_highlight_word").as_string(), "apple");
    EXPECT_FALSE(first.has(gk::visual_objects));
    EXPECT_FALSE(first.has(gk::external_director_bridge));  // the route's units skip the directors
    EXPECT_FALSE(first.get(gk::fast_runtime_cache_hit).to_bool());

    // Age 8 and age 0, "en" and a blank locale share the entry.
    const eng::Dictionary second = generator->generate_for_progress(1, 8, "en");
    // Progress went from 99 to 1 and still no engine was asked, because the position in the
    // metadata did not change.
    EXPECT_EQ(lessons_node->calls.size(), 1u);
    EXPECT_TRUE(second.get(gk::fast_runtime_cache_hit).to_bool());
    // Equal but for the hit flag and the fresh duration.
    eng::Dictionary same = second, built = first;
    same.set(gk::fast_runtime_cache_hit, false);
    // The duration is measured anew on a hit, so it has to be removed from both sides before the
    // units can be compared as wholes.
    same.erase(gk::language_pipeline_elapsed_ms);
    built.erase(gk::language_pipeline_elapsed_ms);
    EXPECT_TRUE(second.has(gk::language_pipeline_elapsed_ms));
    EXPECT_EQ(same, built);
    // The setup is part of the key.
    generator->set_quillbrook_puzzle_setup("language", 48, "classic", "auto_fullscreen", "turquoise");
    generator->generate_for_progress(1, 8, "en");
    EXPECT_EQ(lessons_node->calls.size(), 2u);
}

TEST_F(GenerationTest, LanguageWorldWithoutAUnitGivesNothingAndCachesNothing) {
    make_generator();
    // With the route empty the generator tries the language engine once and then gives up. The
    // empty result must not be stored, or later calls would be served nothing from the cache.
    lessons_node->route_empty = true;
    EXPECT_TRUE(generator->generate_for_progress(0, 8, "en").empty());
    EXPECT_EQ(lessons_node->calls, (std::vector<std::string>{"route", "language_engine"}));
    EXPECT_EQ(generator->generation_cache().size(), 0u);
    // A separate tree keeps this generator away from the fixture's lessons node. It brings its own
    // engines node, which is freed to show that generation without one returns an empty unit and
    // does not fail.
    eng::SceneTree bare_tree;
    auto* bare = new PuzzleGenerator();
    bare->debug_prints = false;
    bare_tree.get_root()->add_child(bare);
    ASSERT_NE(bare->lesson_engines(), nullptr);
    bare->lesson_engines()->free();
    EXPECT_TRUE(bare->generate_for_progress(0, 8, "en").empty());
}

TEST_F(GenerationTest, OtherWorldsRouteIntoTheirEngines) {
    make_generator();
    // Unlike units from the language route, these pass through the directors, hence the bridge
    // marker checked below. The call list shows the engine running before finalize.
    generator->set_quillbrook_puzzle_mode("psychology_teen");
    const eng::Dictionary teen = generator->generate_for_progress(4, 9, "en");
    EXPECT_EQ(lessons_node->calls, (std::vector<std::string>{"psychology:psychology_teen", "finalize"}));
    EXPECT_EQ(teen.get(gk::runtime_engine_owner).as_string(), "PsychologyEngine");
    EXPECT_TRUE(teen.get(gk::psychology_independence_hard_lock).to_bool());
    EXPECT_EQ(teen.get(gk::external_director_bridge).as_string(), "PEDAGOGY_IMAGE_DIRECTORS_ACTIVE_AAA");
    EXPECT_EQ(teen.get(gk::word).as_string(), "Calm");
    EXPECT_FALSE(teen.has(gk::visual_objects));

    // The short name "bird" is normalised to "simple_birds", and that form is what the engine
    // call, the unit and the cache key carry.
    generator->set_quillbrook_puzzle_mode("bird");
    const eng::Dictionary birds = generator->generate_for_progress(4, 9, "en");
    EXPECT_EQ(lessons_node->calls.back(), "finalize");
    // Index 2 because the teen unit has already left two calls in the list.
    EXPECT_EQ(lessons_node->calls[2], "fun:simple_birds");
    EXPECT_FALSE(birds.has(gk::generated_visual_objects));
    EXPECT_EQ(birds.get(gk::puzzle_mode).as_string(), "simple_birds");

    // Repeats come from the cache; an entry of another world under the same key is rebuilt.
    const std::size_t calls = lessons_node->calls.size();
    EXPECT_TRUE(generator->generate_for_progress(4, 9, "en").get(gk::fast_runtime_cache_hit).to_bool());
    EXPECT_EQ(lessons_node->calls.size(), calls);
    // The key must be built exactly as generate_for_progress builds it. Otherwise the planted
    // entry would never be found and the "blocked" line checked below would not appear.
    const std::string key =
        generator->fast_cache_key_for_generation("simple_birds|non_language_independent_world", 4, 9, "en");
    generator->fast_store_generation(key, eng::Dictionary{{gk::puzzle_mode, "simple_nature"}});
    generator->debug_prints = true;
    eng::log::Capture capture;
    EXPECT_EQ(generator->generate_for_progress(4, 9, "en").get(gk::puzzle_mode).as_string(), "simple_birds");
    EXPECT_TRUE(capture.contains("WORLD CACHE CROSS-MODE BLOCKED AAA -> requested=simple_birds cached=simple_nature"));
}

// The id is 1001 plus the progress, so 5 gives 1006. The sentence and its tokens keep "Birds" as
// written, and the hint uses that form, while the word keys hold the learning word "bird", which
// also becomes the scene key.
TEST_F(GenerationTest, GenerateBuildsAFullUnit) {
    make_generator();
    generator->set_quillbrook_puzzle_setup("language", 48, "classic", "auto_fullscreen", "mint");
    const eng::Dictionary unit = generator->call(m::generate, 5).as_dictionary();
    EXPECT_EQ(unit.get(gk::puzzle_id).to_int(), 1006);
    EXPECT_EQ(unit.get(gk::sentence_text).as_string(), "Birds sing in the morning.");
    EXPECT_EQ(unit.get(gk::word_tokens).as_packed_strings(),
              (eng::PackedStringArray{"Birds", "sing", "in", "the", "morning"}));
    EXPECT_EQ(unit.get(gk::english_level).to_int(), 1);
    EXPECT_EQ(unit.get(gk::age_group).as_string(), "B_7_10");
    EXPECT_EQ(unit.get(gk::category).as_string(), "nature_walk");
    EXPECT_EQ(unit.get(gk::theme).as_string(), "nature_walk_life_skill");
    EXPECT_EQ(unit.get(gk::hint_text).as_string(), "Look for the word: Birds");
    EXPECT_EQ(unit.get(gk::selected_piece_count).to_int(), 48);
    EXPECT_EQ(unit.get(gk::selected_background_theme).as_string(), "mint");
    EXPECT_EQ(unit.get(gk::runtime_engine_owner).as_string(), "LanguageEngine");
    EXPECT_EQ(unit.get(gk::world).as_string(), "language");
    EXPECT_TRUE(unit.get(gk::should_generate_visual).to_bool());
    EXPECT_EQ(unit.get(gk::uses_static_image_until).to_int(), 0);
    EXPECT_EQ(unit.get(gk::scene_key).as_string(), "bird");  // the word's strict key in the language world
    for (eng::KeyName key : {gk::word, gk::generated_word, gk::dictionary_word, gk::review_word})
        EXPECT_EQ(unit.get(key).as_string(), "bird") << key.text;
    // The image director's prompt takes the place of the scene prompt.
    EXPECT_TRUE(eng::contains(unit.get(gk::image_prompt).as_string(),
                              "Main learning word: bird. Visual scene key: bird. Category: nature_walk. "
                              "Sentence: 'Birds sing in the morning.'"));
    EXPECT_TRUE(eng::contains(
        unit.get(gk::real_scene).as_dictionary().get(gk::sentence).as_string(), "Birds sing in the morning."));
    EXPECT_EQ(unit.get(gk::translation_pack).as_dictionary().get(gk::locale).as_string(), "en");
}

TEST_F(GenerationTest, SimpleWorldLessonsAreSentenceFree) {
    make_generator();
    generator->set_quillbrook_puzzle_mode("simple_nature");
    // A progress of -1 counts as 0 and gives id 1001. The simple world leaves the sentence empty,
    // so the token list has to be empty as well.
    const eng::Dictionary unit = generator->generate(-1, -1, -1, "");
    EXPECT_EQ(unit.get(gk::puzzle_id).to_int(), 1001);
    EXPECT_EQ(unit.get(gk::sentence_text).as_string(), "");
    EXPECT_TRUE(unit.get(gk::word_tokens).as_packed_strings().empty());
    EXPECT_EQ(unit.get(gk::world).as_string(), "fun");
}

TEST_F(GenerationTest, AlphabetOwnerKeepsMatchingSentencesAndReplacesOthers) {
    make_generator();
    // The sentence has no space after its comma on purpose: tokens must split at punctuation too,
    // giving "kite" and "too" as separate words, while the sentence itself stays untouched.
    const eng::Dictionary kept = generator->force_alphabet_payload_owner(
        eng::Dictionary{{gk::generated_word, "kite"}, {gk::sentence, "K is for kite,too."}}, 0, 1);
    EXPECT_EQ(kept.get(gk::generated_sentence_text).as_string(), "K is for kite,too.");
    EXPECT_EQ(kept.get(gk::word_tokens).as_packed_strings(), (eng::PackedStringArray{"K", "is", "for", "kite", "too"}));
    EXPECT_EQ(kept.get("smart_highlight_word").as_string(), "kite");
    // An id of 7 is raised to 1001 and a level of 0 to 1, whereas 1300 is already high enough and
    // stays. An empty payload is accepted as well.
    const eng::Dictionary replaced =
        generator->force_alphabet_payload_owner(eng::Dictionary{{gk::word, "Kite"}, {gk::sentence, "I fly."}}, 7, 0);
    EXPECT_EQ(replaced.get(gk::puzzle_id).to_int(), 1001);
    EXPECT_EQ(replaced.get(gk::english_level).to_int(), 1);
    EXPECT_EQ(generator->force_alphabet_payload_owner({}, 1300, 3).get(gk::puzzle_id).to_int(), 1300);
}

TEST_F(GenerationTest, BatchCountIsBounded) {
    make_generator();
    generator->set_quillbrook_puzzle_mode("animals");
    // A count of 0 is raised to 1 and 900 is cut to 500. Ids run on from the first argument
    // without being raised to 1001, so the last of 500 units starting at 7 has id 7 + 499 = 506.
    EXPECT_EQ(generator->generate_batch(7, 0, 8, 1, "en").size(), 1u);
    const eng::Array batch = generator->generate_batch(7, 900, 8, 1, "en");
    ASSERT_EQ(batch.size(), 500u);
    EXPECT_EQ(batch[0].as_dictionary().get(gk::puzzle_id).to_int(), 7);
    EXPECT_EQ(batch[499].as_dictionary().get(gk::puzzle_id).to_int(), 506);
}

}  // namespace
}  // namespace generator_test
