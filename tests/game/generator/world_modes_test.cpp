/*
 * Checks how free mode texts become canonical puzzle modes and what the generator makes of them.
 * The plain tests call free functions directly, while the fixture tests drive a live generator,
 * first through its named calls and then through its entry into the scene tree. The last test
 * works on the process environment, setting a variable and removing it again.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/os/app_info.h"
#include "game/generator/remote_image_token.h"
#include "game/generator/world_modes.h"
#include "tests/game/generator/generator_fixture.h"

namespace generator_test {
namespace {

using namespace game::generator;
namespace m = game::generator::contract;

TEST(GeneratorWorldModes, AliasTableMapsEveryTextToOneOfSixteenModes) {
    // Matching ignores outer spaces, case and the separator used: " Simple-Birds " becomes
    // simple_birds and "Money Psychology" gives psychology_financial. Empty or unknown text yields
    // language instead of an error.
    const std::pair<const char*, const char*> cases[] = {
        {" Simple-Birds ", "simple_birds"},
        {"a-z", "language"},
        {"a z", "language"},
        {"", "language"},
        {"fun", "language"},  // a world name, not a mode text
        {"general_fun", "simple_general"},
        {"calm", "psychology_general"},
        {"psychology_growth", "psychology_general"},
        {"education", "psychology_educational_guidance"},
        {"social_skills", "psychology_communication"},
        {"Money Psychology", "psychology_financial"},
        {"grief-recovery", "psychology_resilience"},
        {"youth", "psychology_teen"},
        {"adult", "psychology_adult"},
        {"relationship_readiness", "psychology_pre_marriage"},
        {"landmarks", "simple_historic_buildings"},
        {"Forest", "simple_nature"},
        {"animal", "simple_animals"},
        {"mindset", "language"},  // only the session manager's table knows it
    };
    for (const auto& [text, mode] : cases) EXPECT_EQ(normalize_puzzle_mode(text), mode) << "'" << text << "'";
    // Canonical names must map to themselves, so a mode that is already normalised can pass
    // through again unchanged.
    for (std::string_view track : QBK_FINAL_PSYCHOLOGY_TRACKS) EXPECT_EQ(normalize_puzzle_mode(track), track);
    for (std::string_view track : QBK_FINAL_SIMPLE_TRACKS) EXPECT_EQ(normalize_puzzle_mode(track), track);
}

TEST(GeneratorWorldModes, EngineMetadataByFamily) {
    const eng::Dictionary parents = engine_metadata_for_mode("parents");
    EXPECT_EQ(parents.get(gk::world).as_string(), "psychology");
    EXPECT_EQ(parents.get(gk::sub_mode).as_string(), "psychology_parenting");
    EXPECT_EQ(parents.get(gk::engine_name).as_string(), "PsychologyEngine");
    EXPECT_EQ(parents.get(gk::runtime_type).as_string(), "focused_psychology_learning");
    EXPECT_EQ(parents.get(gk::text_density).as_string(), "focused");
    // The world of bird is fun, yet fun given as a mode text normalises to language, so a world
    // value must not be fed back in as a mode.
    const eng::Dictionary birds = engine_metadata_for_mode("bird");
    EXPECT_EQ(birds.get(gk::world).as_string(), "fun");
    EXPECT_EQ(birds.get(gk::runtime_type).as_string(), "image_only_visual_puzzle");
    EXPECT_EQ(birds.get(gk::text_density).as_string(), "minimal");
    const eng::Dictionary other = engine_metadata_for_mode("no such world");
    EXPECT_EQ(other.get(gk::world).as_string(), "language");
    EXPECT_EQ(other.get(gk::sub_mode).as_string(), "language");
    EXPECT_EQ(other.get(gk::runtime_type).as_string(), "az_language_learning");
    EXPECT_EQ(other.get(gk::engine_router).as_string(), "AAA_GLOBAL_10_WORLD_CORE_PURGE_FINAL");
    // The bucket for teen is the bare family without its track, while nature keeps its full mode
    // name.
    EXPECT_EQ(dataset_bucket_for_mode("teen"), "psychology");
    EXPECT_EQ(dataset_bucket_for_mode("nature"), "simple_nature");
    EXPECT_EQ(dataset_bucket_for_mode("xyz"), "language");
}

class GeneratorSetupTest : public GeneratorFixture {};

TEST_F(GeneratorSetupTest, SetupSetterNormalisesAndFillsDefaults) {
    make_generator();
    // The count of 3 comes back as 6, the empty style and theme become classic and turquoise, and
    // the size text is trimmed and lower-cased.
    generator->call(m::qbk_set_puzzle_setup, "nature", 3, "", "  AUTO_FULLSCREEN ", "");
    EXPECT_EQ(generator->qbk_active_puzzle_mode, "simple_nature");
    EXPECT_EQ(generator->qbk_active_piece_count, 6);
    EXPECT_EQ(generator->qbk_active_piece_style, "classic");
    EXPECT_EQ(generator->qbk_active_puzzle_size, "auto_fullscreen");
    EXPECT_EQ(generator->qbk_active_background_theme, "turquoise");
    // Changing the mode alone must leave the rest of the setup standing, hence the second look at
    // the count.
    generator->call(m::set_puzzle_mode, "Teenager");
    EXPECT_EQ(generator->qbk_active_puzzle_mode, "psychology_teen");
    EXPECT_EQ(generator->qbk_active_piece_count, 6);
}

TEST_F(GeneratorSetupTest, StartForcesThePictureRootAndSwitchesTheRemoteFeatureOff) {
    auto* g = new PuzzleGenerator();
    // The values have to be in place before add_child: no frame is stepped afterwards, so entering
    // the tree alone must override them.
    g->real_scene_asset_root = "user://elsewhere";
    g->enable_ai_image_pipeline = true;
    g->qbk_ultra_fast_boot_warmup_enabled = true;
    g->allow_procedural_fallback = true;
    g->debug_prints = false;
    tree.get_root()->add_child(g);
    EXPECT_EQ(g->real_scene_asset_root, "res://assets/backgrounds/puzzle");
    EXPECT_FALSE(g->enable_ai_image_pipeline);
    EXPECT_FALSE(g->qbk_ultra_fast_boot_warmup_enabled);
    EXPECT_FALSE(g->allow_procedural_fallback);
    EXPECT_TRUE(g->prefer_real_scene_assets);
    // The token must not be a property of the generator, where generic property access could reach
    // it.
    EXPECT_FALSE(g->has_property("ai_image_bearer_token"));
}

TEST(RemoteImageToken, IsReadFromTheEnvironmentOnly) {
    const std::string variable = eng::env_name("AI_IMAGE_BEARER_TOKEN");
    ::setenv(variable.c_str(), "  secret-token ", 1);
    // The spaces around the value are stripped.
    EXPECT_EQ(game::generator::remote_image_bearer_token(), "secret-token");
    ::unsetenv(variable.c_str());
    // The variable is read again at this call; a value cached from the first one would fail here.
    EXPECT_EQ(game::generator::remote_image_bearer_token(), "");
}

}  // namespace
}  // namespace generator_test
