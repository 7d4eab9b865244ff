// The psychology photo choice: semantic profiles, path scores, the
// thresholds and pool, and the memory that keeps shown photos away.
#include <gtest/gtest.h>

#include "game/generator/generator_contract.h"
#include "game/generator/psychology_photos.h"

namespace {

using namespace game::generator;
namespace gk = game::generator::contract::keys;

const std::string kRoot = "res://assets/backgrounds/puzzle/";

// Builds a profile from a word and a category alone, so the tests below differ only in the word
// unless they build their own payload.
PsychologyProfile profile_for(const std::string& word, const std::string& category = "psychology") {
    return psychology_semantic_profile({{gk::word, word}, {gk::category, category}}, "psychology_general");
}

TEST(PsychologyPhotos, ProfileFamiliesSetSceneKeyTermsAndPrefixes) {
    // The word is lower-cased before its family is looked up, and it leads the list of terms. The
    // family supplies the scene key and the file name prefixes, which the path scores and the
    // photo choice below depend on.
    const PsychologyProfile patience = profile_for("Patience");
    EXPECT_EQ(patience.word, "patience");
    EXPECT_EQ(patience.scene_key, "growth practice");
    EXPECT_EQ(patience.prefixes, (eng::PackedStringArray{"motivation_personality_growth", "psychology_good_choices",
                                                         "weather_growth_farm", "education_quillbrook"}));
    EXPECT_EQ(patience.terms[0], "patience");
    EXPECT_EQ(profile_for("money").scene_key, "coin");  // default family keeps the word's key
    // With no word in the payload the category picks the family. The family's scene key is "work
    // skill", whereas the plain key rules further down answer "job" for the career mode.
    EXPECT_EQ(psychology_semantic_profile({{gk::category, "psychology_career"}}, "psychology_general").scene_key,
              "work skill");
}

TEST(PsychologyPhotos, FocusWordSkipsBlankKeysAndSceneKeysFollowTheRules) {
    // A key that holds only blanks counts as absent, so the next one is used; its underscore
    // becomes a space and its capitals are lowered.
    EXPECT_EQ(psychology_focus_word({{gk::word, "  "}, {gk::generated_word, "Self_Control"}}), "self control");
    struct Case {
        const char* word;
        const char* mode;
        const char* category;
        const char* key;
    };
    // The word decides first. Without one the mode can decide, and a word without a rule, such as
    // "joy", leaves the choice to the category: "financial" gives the coin. If nothing fits, the
    // answer is "family".
    const Case cases[] = {
        {"digital break", "", "", "mobile phone"}, {"study", "", "", "school"},   {"teamwork", "", "", "job"},
        {"saving", "", "", "coin"},                {"breathing", "", "", "doctor"}, {"reading", "", "", "book"},
        {"", "psychology_career", "", "job"},      {"joy", "", "financial", "coin"}, {"joy", "", "", "family"},
    };
    for (const Case& c : cases) EXPECT_EQ(psychology_scene_key_for_word(c.word, c.mode, c.category), c.key) << c.word;
}

TEST(PsychologyPhotos, PathScoresRejectChartsAndWeighFamilies) {
    const PsychologyProfile kindness = profile_for("kindness");
    // A name that starts with a family prefix scores 6200. When other text stands before the
    // prefix the score starts from 5200, here less 180, which makes 5020, so a leading match ranks
    // higher.
    EXPECT_EQ(psychology_path_prefix_score(kRoot + "family_honor_teacher_4.jpg", kindness.prefixes), 6200);
    EXPECT_EQ(psychology_path_prefix_score(kRoot + "x_kindness_food_help_1.jpg", kindness.prefixes), 5200 - 180);
    // These names hold "table" or "text" inside longer words, or start with "puzzle", and each
    // gets the flat -100000 instead of a sum of bonuses. The root folder is itself called puzzle,
    // yet the photos scored further down are not rejected, so the folder name must not count.
    for (const char* name : {"vegetable_garden_3", "context_12", "notable_9", "puzzle01"})
        EXPECT_EQ(psychology_score_path(kRoot + name + std::string(".jpg"), kindness), -100000) << name;
    const PsychologyProfile patience = profile_for("patience");
    EXPECT_FALSE(path_matches_dataset_prefix(kRoot + "family_honor_teacher_4.jpg", patience.prefixes));
    // The same photo name once more with the respect family inside it loses 2400.
    EXPECT_EQ(psychology_score_path(kRoot + "psychology_good_choices_family_honor_teacher_4.jpg", patience) -
                  psychology_score_path(kRoot + "psychology_good_choices_4.jpg", patience),
              -2400);
    // Photo numbers in the bonus bands.
    EXPECT_EQ(psychology_score_path(kRoot + "psychology_good_choices_75.jpg", patience) -
                  psychology_score_path(kRoot + "psychology_good_choices_5.jpg", patience),
              480);
}

TEST(PsychologyPhotos, ShownPhotosStayAwayUntilTheyLeaveTheRecentMemory) {
    const PsychologyProfile patience = profile_for("patience");
    const eng::PackedStringArray library{kRoot + "motivation_personality_growth_1.jpg",
                                         kRoot + "motivation_personality_growth_2.jpg"};
    PsychologyPhotoMemory memory;
    const PsychologyPhotoMemory::Choice first = memory.select(patience, library, 7);
    ASSERT_FALSE(first.path.empty());
    // Choosing only reads the memory; a photo counts as shown once it is marked. Until then both
    // photos stay in the pool, and the same seed repeats its choice.
    EXPECT_EQ(first.pool_size, 2);
    EXPECT_EQ(memory.select(patience, library, 7).path, first.path);  // same seed and memory: same choice
    memory.mark_used(first.path);
    EXPECT_EQ(memory.usage(first.path), 1);
    const PsychologyPhotoMemory::Choice second = memory.select(patience, library, 7);
    EXPECT_NE(second.path, first.path);
    // The marked photo has left the pool, so only one candidate remains and the seed can no longer
    // change the result.
    EXPECT_EQ(second.pool_size, 1);
    // With the first photo this makes 19 marks, one more than the memory holds, so the oldest
    // entry, the first photo, drops out.
    for (int i = 0; i < 18; ++i) memory.mark_used(kRoot + "other_" + std::to_string(i) + ".jpg");
    EXPECT_EQ(memory.recent().size(), 18u);
    EXPECT_EQ(std::count(memory.recent().begin(), memory.recent().end(), first.path), 0);
    // A blank path is ignored; if it were stored, it would push a real photo out of the memory.
    memory.mark_used(" ");
    EXPECT_EQ(memory.recent().size(), 18u);
}

TEST(PsychologyPhotos, NoFamilyPhotoGivesNoChoice) {
    PsychologyPhotoMemory memory;
    EXPECT_TRUE(memory.select(profile_for("patience"), {}, 0).path.empty());
    // This photo scores 6200 for kindness but carries none of the prefixes for patience. The
    // choice stays empty rather than falling back to a picture of another family, so callers must
    // be ready for an empty path.
    EXPECT_TRUE(memory.select(profile_for("patience"), {kRoot + "family_honor_teacher_1.jpg"}, 0).path.empty());
}

TEST(PsychologyPhotos, SimilarCardRewritesTheSceneKeyAndLabelsItsPicture) {
    eng::Dictionary scene_out;
    std::string label;
    const eng::Dictionary payload{{gk::word, "money"}, {gk::real_scene, eng::Dictionary{{gk::scene_key, "school"}}}};
    // The payload is const, so the corrected scene goes out through scene_out: the word "money"
    // replaces the key "school" with "coin". The label joins a fixed tag, that key and the word
    // with colons. The 100 x 100 request is raised to 256 x 256.
    const eng::Image card = build_psychology_similar_card(payload, "psychology_general", {100, 100}, scene_out, label);
    EXPECT_EQ(card.get_size(), eng::Vector2i(256, 256));
    EXPECT_EQ(scene_out.get(gk::scene_key).as_string(), "coin");
    EXPECT_EQ(label, "PSYCHOLOGY_SIMILAR_CARD:coin:money");
    // The overlay's coin position belongs to the 1280 x 720 layout, so the card is drawn again at
    // that size before the pixel is read.
    const eng::Image full = build_psychology_similar_card(payload, "psychology_general", {1280, 720}, scene_out, label);
    // First coin of the overlay at (520, 414).
    const eng::Color coin = full.get_pixel(520, 414);
    EXPECT_NEAR(coin.r, 1.0, 0.003);
    EXPECT_NEAR(coin.g, 0.74, 0.003);
}

}  // namespace
