// Tags, photo numbers and lock scores read from file names, and the safe
// fallback candidates of a folder listing.
#include <gtest/gtest.h>

#include "game/pictures/file_name_tags.h"

namespace {

using namespace game::pictures;

// Checks how a picture's file name becomes tags, a photo number and a score against a scene key,
// and how a folder listing is narrowed to candidates by those scores. Tags come from words found
// anywhere in the name, even inside longer words, and from the range its number lies in. Blocked
// tags can bring a score down to 0, and the fallback then prefers the strongest files and takes
// weaker ones only when nothing better is listed.
TEST(FileNameTags, TagsStandOnceInTheOrderOfTheirFirstAddition) {
    const struct {
        const char* base;
        eng::PackedStringArray tags;
    } cases[] = {
        {"", {"photo"}},
        {"apple_tree_harvest_001", {"photo", "apple", "fruit", "food"}},
        {"sport_fitness_080", {"photo", "sport", "fitness", "health", "body", "exercise"}},
        // "personal" holds "person"; number 35 adds nothing new.
        {"hygiene_personal_035", {"photo", "hygiene", "health", "clean", "body", "human", "people"}},
        // "education" holds "cat", and the education family reads as holding "cash".
        {"education_quillbrook_121",
         {"photo", "education", "learning", "game", "puzzle", "school", "money", "finance", "coin", "animal",
          "wildlife"}},
        {"nature_environment_095", {"photo", "nature", "environment", "tree", "forest", "wildlife", "water"}},
        {"eyes_open_2", {"photo", "yes", "positive", "choice", "learning", "start"}},
        // Number 262 lies in the birds block whatever the words say.
        {"  Plain_Sky_262 ", {"photo", "wildlife", "bird", "nature", "animal"}},
    };
    for (const auto& c : cases) EXPECT_EQ(semantic_tags_from_file_name(c.base), c.tags) << c.base;
}

// Only the last run counts, so "photo_120_v2" gives 2. No digits gives -1, which stays distinct
// from a real number 0. A run too long for 64 bits is capped at eighteen nines instead of
// overflowing.
TEST(FileNameTags, PhotoNumberIsTheLastRunOfDigits) {
    const struct {
        const char* base;
        std::int64_t number;
    } cases[] = {{"", -1},        {"no_digits", -1}, {"apple_tree_harvest_001", 1}, {"alphabet_a_frame_01_learn", 1},
                 {"photo_120_v2", 2}, {"alphabet_apple_a_1001", 1001}, {"x_0000", 0},
                 {"huge_123456789012345678901234", 999999999999999999}};
    for (const auto& c : cases) EXPECT_EQ(extract_photo_number(c.base), c.number) << c.base;
    Tags none;
    // 30 and 301 lie in no tagged range, so not even the photo tag is added.
    add_range_tags(none, 30);
    add_range_tags(none, 301);
    EXPECT_TRUE(none.empty());
}

// A file can carry the key's own tag and still score 0: education_quillbrook_121 is tagged coin
// and nature_environment_095 is tagged nature, yet both get 0 for those keys. The key is trimmed
// and lowercased before the lookup, so " APPLE " scores 1040 like "apple".
TEST(FileNameTags, LockScoresWeighRequiredAllowedTokensAndKeyTerms) {
    const struct {
        const char* key;
        const char* base;
        std::int64_t score;
    } cases[] = {
        {"apple", "apple_tree_harvest_001", 890},
        {"apple", "apple_orchard_01", 1040},
        {"health", "sport_fitness_080", 1180},
        {"apple", "education_quillbrook_121", 0},  // wildlife is blocked
        {"coin", "education_quillbrook_121", 0},
        {"tree", "nature_environment_095", 0},  // water and wildlife are blocked
        {"nature", "nature_environment_095", 0},
        {"apple", "street_scene_5", 100},  // "street" holds the token "tree"
        {"health", "doctor_visit_01", 0},
        {"practice", "garden_green_plants_growth_001", 40},  // 300 less 260
        {"kindness", "kindness_food_help_107", 780},
        {"apple", "kindness_food_help_107", 150},
        {" APPLE ", "apple_orchard_01", 1040},
    };
    for (const auto& c : cases) EXPECT_EQ(semantic_lock_score_for_file(c.key, c.base), c.score) << c.key << " " << c.base;
}

TEST(FileNameTags, KeysWithoutARowTakeTheLastRowOfEveryTable) {
    // With no row for this spelling, the key itself becomes the one required tag. The same words
    // with a space do have a row, checked further down, so the two spellings are not
    // interchangeable.
    EXPECT_EQ(semantic_required_tags_for_scene("mobile_phone"), (Tags{"mobile_phone"}));
    EXPECT_EQ(scene_key_to_photo_tokens("mobile_phone"), (Tags{"mobile_phone"}));
    // The fallback token has its space turned into an underscore, the form that file names use.
    EXPECT_EQ(scene_key_to_photo_tokens("big boat"), (Tags{"big_boat"}));
    EXPECT_EQ(generic_photo_number_bucket_for_scene("mobile_phone"), make_int_range(1, 30));
    EXPECT_EQ(semantic_required_tags_for_scene("mobile phone"),
              (Tags{"technology", "learning", "education", "game"}));
    EXPECT_EQ(generic_photo_number_bucket_for_scene("coin"), (std::vector<std::int64_t>{22, 23, 24}));
    // A range whose end lies before its start is empty, not reversed.
    EXPECT_TRUE(make_int_range(5, 4).empty());
    // An unknown family still blocks weapon and hunting, so a missing row does not lift those two.
    EXPECT_EQ(aaa_blocked_family_tags("unknown"), (Tags{"weapon", "hunting"}));
}

TEST(FileNameTags, SafeFallbackTakesTheStrongestBucketWithNamesAsListed) {
    const eng::PackedStringArray extensions{"png", "webp", "jpg", "jpeg"};
    // The orchard photo wins alone and the weaker pictures are left out. Its upper-case extension
    // matches the lower-case list, and the returned path keeps the name's own casing, which
    // matters where file names are case-sensitive.
    EXPECT_EQ(collect_safe_semantic_fallback_candidates(
                  "apple", {"Apple_Orchard_01.PNG", "kitchen_table_4.png", "puzzle7.png", "notes.txt"}, extensions,
                  "res://pics"),
              (eng::PackedStringArray{"res://pics/Apple_Orchard_01.PNG"}));
    // The same kitchen picture that lost to the orchard photo is taken once it stands alone.
    EXPECT_EQ(collect_safe_semantic_fallback_candidates("apple", {"kitchen_table_4.png"}, extensions, "res://pics"),
              (eng::PackedStringArray{"res://pics/kitchen_table_4.png"}));
    // 40 is weak: taken only while nothing stronger is listed.
    EXPECT_EQ(collect_safe_semantic_fallback_candidates("practice", {"garden_green_plants_growth_001.png"}, extensions, "r"),
              (eng::PackedStringArray{"r/garden_green_plants_growth_001.png"}));
    EXPECT_TRUE(collect_safe_semantic_fallback_candidates("apple", {}, extensions, "r").empty());
}

}  // namespace
