/*
 * Checks the session rules as plain functions, with no scene tree or manager. Free text is first
 * mapped to a mode id or a clean token, and the world, sub-mode, engine, category and runtime type
 * are then derived from mode and sub-mode.
 */
#include <gtest/gtest.h>

#include "game/session/session_rules.h"

namespace {

using namespace game::session;

TEST(SessionRules, ModeTextsMapToTheTenWorldIds) {
    // Case, outer spaces, hyphens and underscores do not matter: " Family_Guidance " still finds
    // its id. Text outside the table, such as "teen", gives language and not an error, even with a
    // known prefix as in "psychology_teen".
    const std::pair<const char*, const char*> cases[] = {
        {"", "language"},
        {"A-Z", "language"},
        {"a z", "language"},
        {"course", "language"},
        {"FUN", "simple_general"},
        {"calm", "language"},  // the generator knows it, the session table does not
        {"mindset", "psychology_general"},
        {" Family_Guidance ", "psychology_parenting"},
        {"profession", "psychology_career"},
        {"academic-guidance", "psychology_educational_guidance"},
        {"animal", "simple_animals"},
        {"Landmarks", "simple_historic_buildings"},
        {"casual", "simple_general"},
        {"environment", "simple_nature"},
        {"bird", "simple_birds"},
        {"teen", "language"},
        {"psychology_teen", "language"},
    };
    for (const auto& [text, id] : cases) EXPECT_EQ(normalize_mode(text), id) << "mode '" << text << "'";
}

TEST(SessionRules, TokensAndClamps) {
    EXPECT_EQ(clean_token("  Rounded-Soft ", "classic"), "rounded_soft");
    // Text that is empty after trimming gives the second argument, the fallback.
    EXPECT_EQ(clean_token("   ", "classic"), "classic");
    EXPECT_EQ(clean_token("Auto Fullscreen", "x"), "auto_fullscreen");
    EXPECT_EQ(clamp_piece_count(500), 400);
    EXPECT_EQ(clamp_piece_count(3), 6);
    // Counts inside the range of 6 to 400 pass through unchanged; there is no rounding to a step.
    for (int count : {12, 24, 48, 96, 144, 192}) EXPECT_EQ(clamp_piece_count(count), count);
    EXPECT_EQ(clamp_level(0), 1);
    EXPECT_EQ(clamp_level(9), 4);
}

TEST(SessionRules, DerivedValuesFollowModeAndSubMode) {
    struct Case {
        const char *world, *mode, *sub;
        const char *expect_world, *expect_sub, *engine, *category, *runtime;
    };
    // A given world is kept even against the mode, as with fun and english. An empty sub-mode
    // follows the mode, but one that is filled in decides engine, category and runtime type:
    // simple_birds with career keeps the fun world, yet gets PsychologyEngine.
    const Case cases[] = {
        {"", "english", "", "language", "language", "LanguageEngine", "language", "language_learning"},
        {"fun", "english", "", "fun", "language", "LanguageEngine", "language", "language_learning"},
        {"", "parents", "", "psychology", "psychology_parenting", "PsychologyEngine", "psychology_parenting",
         "psychology_learning"},
        {"", "birds", "", "fun", "simple_birds", "FunEngine", "simple_birds", "image_only_fun"},
        // A sub-mode outside the table reads as language and wins the engine.
        {"", "simple_birds", "xyz", "fun", "language", "LanguageEngine", "language", "language_learning"},
        {"", "simple_birds", "career", "fun", "psychology_career", "PsychologyEngine", "psychology_career",
         "psychology_learning"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + "/" + c.sub);
        EXPECT_EQ(world_rule(c.world, c.mode), c.expect_world);
        EXPECT_EQ(sub_mode_rule(c.sub, c.mode), c.expect_sub);
        EXPECT_EQ(engine_rule(c.mode, c.sub), c.engine);
        EXPECT_EQ(category_rule(c.mode, c.sub), c.category);
        EXPECT_EQ(runtime_type_rule(c.mode, c.sub), c.runtime);
    }
}

}  // namespace
