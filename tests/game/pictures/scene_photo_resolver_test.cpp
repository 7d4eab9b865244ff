// The scene photo resolver: query terms, the path score and its terms, the
// pool within 80 points of the best, the rotation past recent picks, the lock
// that forbids the legacy search, and the legacy search's order of sources.
#include <algorithm>

#include "game/pictures/scene_scoring.h"
#include "tests/game/pictures/picture_library_fixture.h"

namespace {

using namespace game::pictures;

const eng::Dictionary kApple{{"scene_key", "apple"}};

// The terms come in a fixed order and without repeats. A scene that has only its key gives that
// key first and then the photo tokens of its group, so apple is followed by fruit, orchard and the
// rest.
TEST(SceneScoring, QueryTermsFollowTheMembersThenTheCleanedObjectsThenThePhotoTokens) {
    EXPECT_EQ(scene_query_terms(kApple),
              (eng::PackedStringArray{"apple", "fruit", "orchard", "garden", "tree", "healthy", "food"}));
    // The sentence goes in whole, as i_share_an_apple. with its full stop, and then as pieces,
    // where i and an drop out. The hyphen of the mood becomes an underscore. Among the objects
    // only Red Ball leaves terms: kids and word card give none, and the second red ball repeats
    // what is already held.
    const eng::Dictionary scene{{"scene_key", "Kindness"},
                                {"sentence", "I share an apple."},
                                {"mood", "warm-sunny"},
                                {"support_objects", eng::Array{"Red Ball", "kids", "word card", "red ball"}}};
    EXPECT_EQ(scene_query_terms(scene),
              (eng::PackedStringArray{"kindness", "i_share_an_apple.", "share", "apple.", "warm_sunny", "warm", "sunny",
                                      "red_ball", "red", "ball", "friend", "friends", "help", "helping", "hands",
                                      "people", "child", "children", "school"}));
    // No scene key: school's photo tokens, nothing from the missing member.
    EXPECT_EQ(scene_query_terms({}), (eng::PackedStringArray{"school", "class", "classroom", "student", "teacher",
                                                             "learn", "learning"}));
}

// The mapping is a single step, and a second pass can change the result: weather gives water,
// while water gives nature. Keys are trimmed and lowered before the lookup. A key that no row
// holds comes back in its cleaned form, as mobile phone does with an underscore, and an empty key
// stays empty.
TEST(SceneScoring, KeyNormaliserTakesTheFirstRowThatHoldsTheKey) {
    const struct {
        const char* key;
        const char* normalized;
    } cases[] = {{" Fruits ", "apple"}, {"water", "nature"}, {"weather", "water"}, {"car", "cars"},
                 {"healthy habits", "health"}, {"school", "book"}, {"mobile phone", "mobile_phone"}, {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(normalize_scene_key(c.key), c.normalized) << c.key;
    EXPECT_EQ(exact_tokens("cars"), (eng::PackedStringArray{"cars"}));
    EXPECT_EQ(safe_tokens("cars"), (eng::PackedStringArray{"learning", "education"}));
}

TEST(SceneScoring, PathScoresAddTheirTermsAndBlockedWordsReject) {
    const eng::PackedStringArray terms = scene_query_terms(kApple);
    EXPECT_EQ(score_path_for_scene("res://p/language_a_01_apple.png", "apple", "apple", terms), 18380);
    // The extra word and the other number are worth 19345 - 18380 = 965 points, far more than the
    // 80 points that the pool allows between its best and its last picture.
    EXPECT_EQ(score_path_for_scene("res://p/language_a_04_apple_orchard.png", "apple", "apple", terms), 19345);
    // Holding the scene's own word does not save a path with a blocked word: the result is
    // kRejectedScore itself, not a sum lowered by a penalty.
    EXPECT_EQ(score_path_for_scene("res://p/alphabet_a_apple_hand_wash.png", "apple", "apple", terms), kRejectedScore);
    // Noise costs 1800 each; "labels" pays for "label" too.
    EXPECT_EQ(score_path_for_scene("res://p/language_a_01_apple_labels.png", "apple", "apple", terms), 18380 - 3600);
    // Weather normalises to water, which the score reads once more as nature.
    EXPECT_EQ(score_path_for_scene("res://p/river_01.png", "weather", "water", {}),
              score_path_for_scene("res://p/river_01.png", "weather", "nature", {}));
}

TEST(SceneScoring, SortAndRotation) {
    // The higher score sorts first, and equal scores fall back to the smaller path: b goes before
    // a because its path is the earlier letter, and c with 7 goes before b with 5.
    const eng::Dictionary a{{"path", "b"}, {"score", 5}}, b{{"path", "a"}, {"score", 5}}, c{{"score", 7}};
    EXPECT_TRUE(scored_sorts_before(b, a));
    EXPECT_TRUE(scored_sorts_before(c, b));
    // std::sort needs a strict order, so a record must not sort before itself.
    EXPECT_FALSE(scored_sorts_before(a, a));
    // A record without a score still has a place: it sorts before -1, as a score of zero would.
    EXPECT_TRUE(scored_sorts_before(eng::Dictionary{{"path", "x"}}, eng::Dictionary{{"score", -1}}));
    const eng::PackedStringArray pool{"01", "02", "03"};
    // The seed wraps around the pool: 4 mod 3 = 1, so the list starts at its second entry.
    EXPECT_EQ(rotate_candidates(pool, 4, {}), (eng::PackedStringArray{"02", "03", "01"}));
    // The recent 03 is taken out before the turn. Two entries remain, 4 mod 2 = 0 whatever the
    // sign of the seed, and their order stays.
    EXPECT_EQ(rotate_candidates(pool, -4, {"03"}), (eng::PackedStringArray{"01", "02"}));
    // When every entry is recent, leaving them all out would give nothing, so the whole pool is
    // used again and turned by 1 mod 3 = 1.
    EXPECT_EQ(rotate_candidates(pool, 1, pool), (eng::PackedStringArray{"02", "03", "01"}));
    EXPECT_EQ(rotate_candidates({"only"}, 9, {"only"}), (eng::PackedStringArray{"only"}));
}

class SceneResolverTest : public PictureLibraryTest {
protected:
    std::vector<std::string> names;
    void library_of(std::initializer_list<std::string> files) {
        eng::Array paths;
        for (const std::string& name : files) paths.push_back(picture("pics/" + name));
        packaged_manifest(paths);
    }
    std::string chosen(const eng::Dictionary& scene, std::int64_t seed) {
        const eng::Ref<eng::ImageTexture> texture = library->try_load_real_scene_asset(scene, {320, 200}, seed);
        if (!texture) return "<none>";
        EXPECT_EQ(texture->get_width(), 320);
        EXPECT_EQ(texture->get_height(), 256);
        return library->last_selected_photo_path().substr(std::string(kRoot).size() + 1);
    }
};

TEST_F(SceneResolverTest, SeedAndRecentPicksChooseFromThePool) {
    library_of({"language_a_01_apple.png", "language_a_02_apple.png", "language_a_03_apple.png", "puzzle_apple.png",
                "simple_dog.png"});
    // Only the three numbered pictures get in, though puzzle_apple.png names the word too. Seed 4
    // turns them by 4 mod 3 = 1. Collecting does not mark anything as recent, so the picks below
    // start with a clear history.
    EXPECT_EQ(library->collect_brain_candidates(kApple, 4),
              (eng::PackedStringArray{"user://pics/language_a_02_apple.png", "user://pics/language_a_03_apple.png",
                                      "user://pics/language_a_01_apple.png"}));
    // The pick lies 4 mod 3 = 1 place into the list already turned above, which makes it 03 and
    // not 02.
    EXPECT_EQ(chosen(kApple, 4), "language_a_03_apple.png");
    EXPECT_EQ(chosen(kApple, 4), "language_a_01_apple.png");  // 03 is recent now; the pool came from the cache
    // The cache holds the pool before recent picks are taken out. If it held the finished list,
    // the second call would have returned 03 again.
    EXPECT_EQ(library->candidate_cache().size(), 1u);
    EXPECT_EQ(library->recent_photo_paths(),
              (eng::PackedStringArray{"user://pics/language_a_03_apple.png", "user://pics/language_a_01_apple.png"}));
}

TEST_F(SceneResolverTest, PoolHoldsOnlyPicturesWithinEightyOfTheBest) {
    library_of({"language_a_01_apple.png", "language_a_02_apple.png", "language_a_04_apple_orchard.png"});
    // By the path scores tested above, 04 leads 01 by 965 points, so the two plain apple pictures
    // fall outside the 80 and the pool has one entry.
    EXPECT_EQ(library->collect_brain_candidates(kApple, 0),
              (eng::PackedStringArray{"user://pics/language_a_04_apple_orchard.png"}));
}

TEST_F(SceneResolverTest, PoolIsCappedAtTwentyFourInPathOrder) {
    // Numbers 1 to 30 lie in no family block, so all thirty score alike.
    eng::Array paths;
    eng::PackedStringArray expected;
    for (int i = 1; i <= 30; ++i) {
        paths.push_back(picture("pics/language_b_" + std::to_string(i) + "_apple.png", 2, 2));
        expected.push_back(paths[paths.size() - 1].to_string());
    }
    packaged_manifest(paths);
    // Path order is text order, where a digit sorts before an underscore: 10 to 19 come before 1,
    // then 20 to 29, 2, 30 and 3. That makes 24, so the pictures numbered 4 to 9 are cut.
    std::sort(expected.items.begin(), expected.items.end());
    expected.items.resize(24);
    EXPECT_EQ(library->collect_brain_candidates(kApple, 0), expected);
}

TEST_F(SceneResolverTest, ALockForbidsTheLegacySearchAfterAnEmptyBrain) {
    library_of({"simple_apple_tree.png"});  // not a language family
    eng::Dictionary locked = kApple;
    // The lock is set on a copy. kApple itself has to stay unlocked, as the last check uses it to
    // reach the legacy search.
    locked.set("image_semantic_lock", true);
    EXPECT_EQ(chosen(locked, 0), "<none>");
    EXPECT_EQ(chosen(kApple, 0), "simple_apple_tree.png");  // found by the legacy search of the root folder
}

TEST_F(SceneResolverTest, LegacySearchPrefersStrictTokensThenPhotoTokensThenSafeFallback) {
    library->enable_auto_dataset_brain = false;
    picture("pics/tree_in_orchard.png");
    picture("pics/garden_path.png");
    picture("pics/puzzle_apple.png");
    // The strict stage passes over puzzle_apple.png despite its word, and garden_path.png has no
    // strict token. One strict match is enough to keep the later stages from running.
    EXPECT_EQ(library->collect_real_photo_candidates("apple"), (eng::PackedStringArray{"user://pics/tree_in_orchard.png"}));
    // No strict token of apple: photo tokens, which do not pass over puzzle pictures.
    std::filesystem::remove(folder.file("pics/tree_in_orchard.png"));
    EXPECT_EQ(library->collect_real_photo_candidates("apple"),
              (eng::PackedStringArray{"user://pics/garden_path.png", "user://pics/puzzle_apple.png"}));
    picture("pics/kitchen_table_4.png");
    std::filesystem::remove(folder.file("pics/garden_path.png"));
    std::filesystem::remove(folder.file("pics/puzzle_apple.png"));
    // The picture left matches neither kind of apple token, so it can only come from the last
    // stage. The files removed above are gone from the result, so the search looks at the folder
    // afresh.
    EXPECT_EQ(library->collect_real_photo_candidates("apple"), (eng::PackedStringArray{"user://pics/kitchen_table_4.png"}));
}

TEST_F(PictureLibraryTest, RecentPhotoWindowIsClamped) {
    // The window is held to at most 200, and 210 paths are remembered so that even the largest
    // window overflows and drops its oldest entries. A window of 0 keeps nothing.
    for (const auto& [window, kept] : {std::pair{0, 0u}, std::pair{2, 2u}, std::pair{500, 200u}}) {
        library->auto_dataset_no_repeat_window = window;
        for (int i = 0; i < 210; ++i) library->remember_selected_path(" p" + std::to_string(i) + " ");
        // A blank path is ignored. Were it stored, it would push out an entry and stand last in
        // place of p209, which is itself stored without its spaces.
        library->remember_selected_path("   ");
        EXPECT_EQ(library->recent_photo_paths().size(), kept) << window;
        // Calling back() on an empty vector is undefined, so the window of 0 skips this check.
        if (kept > 0) {
            EXPECT_EQ(library->recent_photo_paths().items.back(), "p209");
        }
    }
}

}  // namespace
