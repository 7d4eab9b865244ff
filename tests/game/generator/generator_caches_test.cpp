/*
 * Drives a real generator, held in a headless tree with fake lesson engines, and checks what it
 * keeps between puzzles. The first tests fix the text of the cache keys and the rules for storing,
 * evicting and switching off entries. The later ones follow the warm-up: it asks the loader for a
 * picture, frames of the loop turn that into a fitted texture, and a START takes it. Route
 * position is passed through a meta value on the generator, where position 2 means the third
 * puzzle. The loader keeps its state between tests, so tests that check its statuses clear it
 * before and after.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/loader/resource_loader.h"
#include "engine/os/log.h"
#include "engine/render/texture.h"
#include "engine/scene/headless_loop.h"
#include "tests/game/generator/generator_fixture.h"

namespace generator_test {
namespace {

namespace m = game::generator::contract;

class GeneratorCachesTest : public GeneratorFixture {
protected:
    // The number only makes entries distinct. The payload must not be empty, because storing an
    // empty one leaves no entry.
    static eng::Dictionary payload(int n) { return eng::Dictionary{{gk::puzzle_id, n}}; }
};

// Keys are built from cleaned-up parts, so different spellings of one request meet in one entry.
// In the first case the route is trimmed and lower-cased, "Route-V 2" becomes route_v_2, the empty
// parts at its end are dropped, 0 turns into 8 and a blank language into en.
TEST_F(GeneratorCachesTest, GenerationKeyFormat) {
    make_generator();
    generator->set_quillbrook_puzzle_setup("language", 48, "Rounded", "wide", "mint");
    EXPECT_EQ(generator->fast_cache_key_for_generation(" Language | independent_pipeline_stage1 | Route-V 2||", 5, 0, " "),
              "language|independent_pipeline_stage1|route_v_2|5|8|en|48|rounded|wide|mint");
    // Here birds is replaced by simple_birds and -3 is raised to 0. The language code is trimmed
    // but keeps its case, unlike the route and the style names.
    EXPECT_EQ(generator->fast_cache_key_for_generation("birds|non_language_independent_world", -3, 11, " fa-IR "),
              "simple_birds|non_language_independent_world|0|11|fa-IR|48|rounded|wide|mint");
    // Two route ids that differ only in case share their entries.
    EXPECT_EQ(generator->fast_cache_key_for_generation("language|x|ROUTE", 1, 8, "en"),
              generator->fast_cache_key_for_generation("language|x|route", 1, 8, "en"));
    // The theme is part of the key.
    const std::string mint = generator->fast_cache_key_for_generation("language", 1, 8, "en");
    // The field is written directly, without the setup call, so the key has to read the current
    // theme each time it is built.
    generator->qbk_active_background_theme = "sand";
    EXPECT_NE(generator->fast_cache_key_for_generation("language", 1, 8, "en"), mint);
}

TEST_F(GeneratorCachesTest, StoringPastTheLimitEvictsTheOldestStoredEvenWhenReadSince) {
    make_generator();
    // Fills the generation cache exactly to its default limit of 96, with k0 the oldest and k95
    // the newest.
    for (int i = 0; i < 96; ++i) generator->fast_store_generation("k" + std::to_string(i), payload(i));
    ASSERT_NE(generator->generation_cache().find("k0"), nullptr);  // a read does not move it
    generator->fast_store_generation("k1", payload(1));            // storing again moves k1 to the newest end
    // Before this store the order is k0, k2 to k95, k1. The 97th key pushes out k0, which leaves
    // k2 at the front and k96 at the back.
    generator->fast_store_generation("k96", payload(96));
    EXPECT_EQ(generator->generation_cache().size(), 96u);
    EXPECT_FALSE(generator->generation_cache().has("k0"));
    EXPECT_TRUE(generator->generation_cache().has("k1"));
    EXPECT_EQ(generator->generation_cache().order().front(), "k2");
    EXPECT_EQ(generator->generation_cache().order().back(), "k96");
    generator->fast_store_generation(" ", payload(1));
    generator->fast_store_generation("empty", {});
    EXPECT_FALSE(generator->generation_cache().has("empty"));
}

TEST_F(GeneratorCachesTest, LimitsAreClampedAndSwitchesTurnCachesOff) {
    make_generator();
    struct Case {
        int generation, texture, candidate;
        std::size_t kept_generation, kept_texture, kept_candidate;
    };
    // Each row gives the three limits asked for and the sizes that remain. 5, 3 and 1 are raised
    // to the minimums 12, 8 and 16, and 1000 is lowered to the maximums 512, 256 and 512.
    const Case cases[] = {{5, 3, 1, 12, 8, 16}, {1000, 1000, 1000, 512, 256, 512}};
    // One texture serves under all keys, since the limit counts entries and not distinct textures.
    auto texture = std::make_shared<eng::ImageTexture>();
    for (const Case& c : cases) {
        generator->clear_fast_runtime_cache();
        generator->qbk_fast_generation_cache_limit = c.generation;
        generator->qbk_fast_texture_cache_limit = c.texture;
        generator->qbk_fast_candidate_cache_limit = c.candidate;
        // The number of stores must stay above the largest maximum, 512, or the sizes below would
        // show how much was stored instead of the limit.
        for (int i = 0; i < 600; ++i) {
            const std::string key = "k" + std::to_string(i);
            generator->fast_store_generation(key, payload(i));
            generator->fast_store_texture(key, eng::Variant(std::shared_ptr<eng::Object>(texture)), "p");
            generator->fast_store_candidate_pool(key, {});
        }
        EXPECT_EQ(generator->generation_cache().size(), c.kept_generation);
        EXPECT_EQ(generator->texture_cache().size(), c.kept_texture);
        EXPECT_EQ(generator->candidate_cache().size(), c.kept_candidate);
    }
    generator->clear_fast_runtime_cache();
    // Zero is a switch and is not raised to the minimum of 8: the texture cache is off and stores
    // are dropped.
    generator->qbk_fast_texture_cache_limit = 0;
    EXPECT_FALSE(generator->fast_texture_cache_enabled_safe());
    generator->fast_store_texture("t", eng::Variant(std::shared_ptr<eng::Object>(texture)), "p");
    EXPECT_EQ(generator->texture_cache().size(), 0u);
    // A working limit is set again, so that only the missing texture can be the reason why nothing
    // is kept.
    generator->qbk_fast_texture_cache_limit = 48;
    generator->fast_store_texture("no texture", eng::Variant(), "p");
    EXPECT_EQ(generator->texture_cache().size(), 0u);
    // This switch acts on top of the limits. The generation and candidate limits are still 1000
    // here, so the empty caches come from the switch alone.
    generator->qbk_fast_runtime_enabled = false;
    generator->fast_store_generation("g", payload(1));
    generator->fast_store_candidate_pool("c", {"a"});
    EXPECT_EQ(generator->generation_cache().size() + generator->candidate_cache().size(), 0u);
}

TEST_F(GeneratorCachesTest, TextureAndCandidateKeys) {
    make_generator();
    generator->set_quillbrook_puzzle_mode("birds");
    // The file name gets trimmed, and the requested width of 100 is raised to 256 in the key while
    // the height of 720 stays. The key ends in a bare separator because the image path is empty.
    const eng::Dictionary data{{gk::category, "simple_birds"},
                               {gk::file_name, " owl.png "},
                               {gk::puzzle_id, 42},
                               {gk::image_path, ""},
                               {gk::selected_image_path, "res://b.png"}};
    // An empty image_path is the first present key and hides selected_image_path.
    EXPECT_EQ(generator->fast_texture_cache_key(data, eng::Vector2i(100, 720), "birds", 77),
              "simple_birds|simple_birds|birds|owl.png|42|256x720|77|");
    // With no data the category falls back to general, the file name stays blank and the puzzle id
    // is 0. The first part still comes from the mode set on the generator.
    EXPECT_EQ(generator->fast_texture_cache_key({}, eng::Vector2i(1280, 720), "school", 0),
              "simple_birds|general|school||0|1280x720|0|");
    // The scene key is trimmed and lower-cased before it enters the key.
    EXPECT_EQ(generator->fast_candidate_cache_key(eng::Dictionary{{gk::scene_key, " Birds "}}),
              "res://assets/backgrounds/puzzle|simple_birds|simple_birds|birds|birds|birds");
    generator->set_quillbrook_puzzle_mode("teen");
    // An empty payload still yields a full key for the mode. Its last part is a word list in
    // alphabetical order, joined by commas.
    EXPECT_EQ(generator->fast_candidate_cache_key({}),
              "res://assets/backgrounds/puzzle|psychology_teen|psychology|school|book|"
              "class,classroom,learn,learning,school,student,teacher");
}

TEST_F(GeneratorCachesTest, WarmUpLoadsNoLetterPicturesAheadUnlessAsked) {
    make_generator();
    {
        // The inner block ends this capture before the second one begins. The fixture leaves
        // debug_prints off, so the list of requested paths is checked besides the log.
        eng::log::Capture capture;
        generator->ultra_fast_warmup_now(3, -1, "");
        EXPECT_TRUE(generator->requested_atlas_paths().empty());
        EXPECT_FALSE(capture.contains("PRESTART LANGUAGE ATLAS REQUESTS"));
    }
    generator->qbk_prestart_language_atlas_preload_enabled_aaa = true;
    generator->debug_prints = true;
    eng::log::Capture capture;
    generator->ultra_fast_warmup_now(3, -1, "");
    // The count is read from the generator, so the test holds for any number of letter pictures.
    const std::size_t first = generator->requested_atlas_paths().size();
    EXPECT_TRUE(capture.contains("PRESTART LANGUAGE ATLAS REQUESTS AAA -> count=" + std::to_string(first)));
    EXPECT_TRUE(capture.contains("PRESTART RESOURCE WARMUP AAA -> hidden_generation=false atlas_requests=" +
                                 std::to_string(first) + " completed=3 mode=language"));
    // Without this the lines of the first warm-up would still be there and the check for no new
    // request line would fail.
    capture.clear();
    // A second warm-up asks for nothing again but still reports the total requested so far. The
    // completed value in the line is the first argument.
    generator->ultra_fast_warmup_now(4, -1, "");
    EXPECT_FALSE(capture.contains("PRESTART LANGUAGE ATLAS REQUESTS"));
    EXPECT_TRUE(capture.contains("atlas_requests=" + std::to_string(first) + " completed=4"));
}


// The warm-up decodes the picture of the route's next puzzle ahead of
// START, and only in the language world.
TEST_F(GeneratorCachesTest, WarmUpRequestsTheNextRoutePictureInTheLanguageWorld) {
    make_generator();
    // This can only be set after make_generator, which creates lessons_node, and must be set
    // before the warm-up asks for the route's unit.
    lessons_node->route_opening = true;
    eng::loader::clear();
    const std::string third = "res://assets/backgrounds/puzzle/opening_puzzle_03.png";
    const std::string fifth = "res://assets/backgrounds/puzzle/opening_puzzle_05.png";
    generator->set_quillbrook_puzzle_mode("teen");
    // Positions count from zero and file names from one, so position 4 would mean
    // opening_puzzle_05. Outside the language world it must stay unrequested.
    generator->set_meta(generator->qbk_language_route_meta_key_aaa, 4);
    generator->ultra_fast_warmup_now(0, -1, "");
    EXPECT_EQ(eng::loader::status(fifth), eng::loader::Status::unknown);
    generator->set_quillbrook_puzzle_mode("language");
    generator->set_meta(generator->qbk_language_route_meta_key_aaa, 2);
    generator->ultra_fast_warmup_now(0, -1, "");
    // The decode may still be running or already be done, so the test rules out the two states
    // that would mean no request or no picture.
    EXPECT_NE(eng::loader::status(third), eng::loader::Status::unknown);
    EXPECT_NE(eng::loader::status(third), eng::loader::Status::failed);
    // START's load of that picture is the one decoded ahead.
    const auto loaded = eng::loader::load(third);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(eng::loader::load(third), loaded);
    eng::loader::clear();
}

// Once that decode is done, a frame fits the picture to the board's canvas
// ahead of START, and START's picture is that one; the next route position
// makes its own, kept for its START.
TEST_F(GeneratorCachesTest, TheNextOpeningPictureIsFittedAheadAndStartTakesIt) {
    make_generator();
    lessons_node->route_opening = true;
    eng::loader::clear();
    eng::HeadlessLoop loop(tree);
    // Sets the route position, warms up and steps frames until a picture is ready. Any earlier
    // picture must have been handed over first, or the loop would end at once and return that one.
    const auto made_ahead = [&](int position) {
        generator->set_meta(generator->qbk_language_route_meta_key_aaa, position);
        generator->ultra_fast_warmup_now(0, -1, "");
        // The sleep gives the decode real time between frames. After 3000 rounds the loop gives up
        // and the lambda returns null, which the callers assert against.
        for (int i = 0; i < 3000 && !generator->picture_made_ahead(); ++i) {
            loop.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return generator->picture_made_ahead();
    };
    generator->set_quillbrook_puzzle_mode("language");
    const eng::Ref<eng::Texture2D> third = made_ahead(2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->get_size(), eng::Vector2(1280, 720));
    EXPECT_EQ(third->get_image().get_pixel(2, 2), eng::Color(1, 1, 1, 1)) << "fitted with its white margin";

    const eng::Dictionary unit = generator->generate_language_independent_pipeline(2, -1, "");
    // Comparing the references shows that START got the very same texture object, not an equal one
    // made again.
    EXPECT_EQ(generator->build_generated_texture(unit, {1280, 720}), third);
    // Taking a prepared picture must still record its path, as a fresh selection would.
    EXPECT_EQ(generator->_last_selected_real_photo_path, "res://assets/backgrounds/puzzle/opening_puzzle_03.png");
    EXPECT_EQ(generator->picture_made_ahead(), nullptr) << "handed over once";

    const eng::Ref<eng::Texture2D> fourth = made_ahead(3);
    ASSERT_NE(fourth, nullptr);
    EXPECT_NE(fourth, third);
    // A START of the puzzle before keeps the next one's picture for its own START.
    EXPECT_EQ(generator->build_generated_texture(unit, {1280, 720}), third);
    // The earlier puzzle got its own picture back, and the one waiting for position 3 was neither
    // used up nor replaced.
    EXPECT_EQ(generator->picture_made_ahead(), fourth);
    EXPECT_EQ(generator->build_generated_texture(generator->generate_language_independent_pipeline(3, -1, ""),
                                              {1280, 720}),
              fourth);
    // A picture in the texture cache is not decoded again ahead of its START.
    eng::loader::clear();
    generator->set_meta(generator->qbk_language_route_meta_key_aaa, 2);
    // The loader was just cleared, so a new request for the third picture would show in its
    // status. The generator's texture cache is separate and still holds that picture.
    generator->ultra_fast_warmup_now(0, -1, "");
    EXPECT_EQ(eng::loader::status("res://assets/backgrounds/puzzle/opening_puzzle_03.png"), eng::loader::Status::unknown);
    EXPECT_EQ(generator->picture_made_ahead(), nullptr);
    eng::loader::clear();
}

TEST_F(GeneratorCachesTest, CacheHitLinesOnlyWhenAskedFor) {
    make_generator();
    generator->debug_prints = true;
    generator->set_meta(generator->qbk_language_route_meta_key_aaa, 2);
    // Both passes make the same calls, so the hit lines may depend on nothing but the flag.
    for (bool print_hits : {false, true}) {
        SCOPED_TRACE(print_hits);
        generator->qbk_fast_print_cache_hits = print_hits;
        generator->generate_for_progress(0, 8, "en");
        generator->set_quillbrook_puzzle_mode("birds");
        generator->generate_for_progress(0, 8, "en");
        // Capturing starts after each world has been generated once, so the two calls that follow
        // are the repeats that can hit.
        eng::log::Capture capture;
        generator->generate_for_progress(0, 8, "en");
        // Going back to language checks that its entry survived the change of world, and it leaves
        // the next pass starting in language.
        generator->set_quillbrook_puzzle_mode("language");
        generator->generate_for_progress(0, 8, "en");
        EXPECT_EQ(capture.contains("FAST GENERATION CACHE HIT AAA -> key=simple_birds|non_language_independent_world|0|8|en"),
                  print_hits);
        // Only the start of the key is compared, since the route part follows it.
        EXPECT_EQ(capture.contains("FAST GENERATION CACHE HIT AAA -> key=language|independent_pipeline_stage1|"),
                  print_hits);
    }
}

TEST_F(GeneratorCachesTest, BootWarmUpRequestsOnceUnderItsOwnLine) {
    make_generator();
    generator->qbk_prestart_language_atlas_preload_enabled_aaa = true;
    generator->debug_prints = true;
    eng::log::Capture capture;
    generator->call(m::ultra_fast_boot_warmup_deferred);
    // The boot warm-up has already made the requests, so this direct call must not print a second
    // request line.
    generator->call(m::prestart_request_language_atlas_resources);
    EXPECT_TRUE(capture.contains("PRESTART BOOT RESOURCE WARMUP AAA -> hidden_generation=false atlas_requests=" +
                                 std::to_string(generator->requested_atlas_paths().size())));
    int request_lines = 0;
    // Adds one for each matching line. The boot line spells atlas_requests with an underscore and
    // is therefore not counted.
    for (const std::string& line : capture.printed()) request_lines += eng::contains(line, "ATLAS REQUESTS AAA");
    EXPECT_EQ(request_lines, 1);
}

}  // namespace
}  // namespace generator_test
