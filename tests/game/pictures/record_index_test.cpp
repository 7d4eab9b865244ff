// The image-dictionary records: file-name tokens, word scores, buckets,
// the record rules on named photos, the per-world acceptance and the index
// built once from the path list.
#include "game/pictures/record_index.h"
#include "tests/game/pictures/picture_library_fixture.h"

namespace {

using namespace game::pictures;

// Each row gives a base name without folder or extension. The comparison covers order as well as
// content, so a stemmer that returns the same words in another sequence fails. Numbers and words
// such as "photo12", "v2" and "final" yield no token, which is why two rows expect an empty list.
TEST(RecordIndex, FileNameTokensWithStemsAndAliases) {
    const struct {
        const char* base;
        eng::PackedStringArray tokens;
    } cases[] = {
        {"red_apples_02", {"red", "apple"}},
        {"Kids-Running (3) dogs", {"child", "run", "runnin", "runn", "dog"}},
        {"wildlife_birds_17", {"wildlif", "bird"}},
        {"butterflies", {"butterflies", "butterflie", "butterfly"}},
        {"photo12_v2_final", {}},
        {"img_2041", {}},
        {"sheep-on-hill", {"sheep", "shee", "on", "hill", "hil"}},
    };
    for (const auto& c : cases) EXPECT_EQ(tokens_from_filename(c.base), c.tokens) << c.base;
}

TEST(RecordIndex, WordScoresAndBuckets) {
    EXPECT_EQ(filename_word_score("apple", "apple", "apple_1"), 305);
    EXPECT_EQ(filename_word_score("appl", "appl", "apple_1"), 170);
    EXPECT_EQ(filename_word_score("sheep", "sheep", "sheep-on-hill"), 170);
    // The score has no floor at zero: this sum comes to -90.
    EXPECT_EQ(filename_word_score("the", "x", "the_chart"), 100 - 120 + 90 - 160);
    const struct {
        const char* path;
        eng::PackedStringArray tokens;
        const char* bucket;
    } cases[] = {
        {"res://p/bowl_of_rice.jpg", {"bowl", "rice"}, "bird"},  // "owl"
        {"res://p/education_day.png", {"day"}, "animal"},         // "cat"
        {"res://p/alphabet/apple_1.png", {"apple"}, "language"},
        {"res://p/red_book_cover.png", {"red", "book", "cover"}, "language"},
        {"res://p/kite_flying.png", {"kite", "flying"}, "kite"},
        {"res://p/123.png", {}, "image"},
        {"res://p/flashcard_dog.png", {"dog"}, "chart"},
    };
    // The path counts as well as the tokens: "alphabet/apple_1.png" is language through its
    // folder, though its only token is "apple". With no token and no known word in the path, the
    // bucket falls back to "image".
    for (const auto& c : cases) EXPECT_EQ(bucket_from_path(c.path, c.tokens), c.bucket) << c.path;
}

// The bucket is trimmed and case-folded before it is compared, so " Garden " passes for
// simple_nature.
TEST(RecordIndex, WorldsAcceptTheirBucketsAndNoWorldTakesCharts) {
    const struct {
        const char* mode;
        const char* bucket;
        bool accepted;
    } cases[] = {
        {"language", "cow", true},          {"language", "sport", false},      {"simple_general", "sport", true},
        {"psychology_teen", "sport", true}, {"simple_general", "career", false}, {"simple_nature", " Garden ", true},
        {"psychology_career", "job", true}, {"psychology_parenting", "sport", false}, {"simple_birds", "animal", false},
        {"psychology_adult", "chart", false}, {"language", "chart", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mode_accepts_record(c.mode, eng::Dictionary{{"bucket", c.bucket}}, true), c.accepted)
            << c.mode << " " << c.bucket;
    // The last argument switches the chart refusal. With false, the language world takes the same
    // chart record that it refuses in the table.
    EXPECT_TRUE(mode_accepts_record("language", eng::Dictionary{{"bucket", "chart"}}, false));
}

class RecordLibraryTest : public PictureLibraryTest {
protected:
    // No picture is written for the paths passed here, so the expected records follow from the
    // path text alone.
    eng::Dictionary record(const std::string& relative) {
        return library->record_from_image_path("user://pics/" + relative);
    }
};

TEST_F(RecordLibraryTest, RecordsFromNamedPhotos) {
    const eng::Dictionary apple = record("alphabet/apple_1.png");
    EXPECT_EQ(apple.get("word").to_string(), "apple");
    EXPECT_EQ(apple.get("sentence").to_string(), "A is for Apple.");
    EXPECT_EQ(apple.get("bucket").to_string(), "language");
    EXPECT_EQ(apple.get("tokens").as_packed_strings(), (eng::PackedStringArray{"apple", "appl"}));
    // This equals the score of "apple" against the base name "apple_1" in the word-score test, so
    // the "alphabet" folder adds nothing to it.
    EXPECT_EQ(apple.get("score").to_int(), 305);
    // The 390 is the word score 305 plus 35 and 50, the same two additions as in the chart sum
    // below.
    EXPECT_EQ(apple.get("quality_score").to_int(), 390);
    EXPECT_EQ(apple.get("dataset_quality_gate").to_string(), "ULTRA_GLOBAL_DATASET_BRAIN_ACCELERATOR_AAA");
    // Key order is part of the check, because the keys are compared as a list.
    EXPECT_EQ(apple.keys(), (eng::PackedStringArray{"path", "word", "sentence", "bucket", "tokens", "score",
                                                    "quality_score", "dataset_quality_gate"}));
    EXPECT_TRUE(record("alphabet/dog_2.png").empty());  // "D is for Dog." fails the sentence check
    EXPECT_TRUE(record("animals_12.jpg").empty());     // "animal" is a generic word
    EXPECT_TRUE(record("apple_chart.png").empty());    // chart-like
    EXPECT_EQ(record("alphabet_zebra_3.png").get("score").to_int(), 250);
}

TEST_F(RecordLibraryTest, WithTheRejectRuleOffAChartStillCostsItsQuality) {
    library->qbk_global_reject_chart_poster_collage_in_main_puzzles = false;
    // The chart's quality comes to -450, so the minimum must lie below that or the record would
    // come back empty. With the settings untouched, the same name gives no record at all.
    library->qbk_global_min_record_quality_score = -10000;
    library->qbk_final_safe_single_subject_lock_enabled = false;
    const eng::Dictionary chart = record("apple_chart.png");
    EXPECT_EQ(chart.get("bucket").to_string(), "chart");
    // 305 - 160 (chart in the name) - 500 (chart bucket) + 35 + 50 - 180.
    EXPECT_EQ(chart.get("quality_score").to_int(), 305 - 160 - 500 + 35 + 50 - 180);
}

TEST_F(RecordLibraryTest, TheIndexIsBuiltOnceInPathListOrder) {
    const std::string apple = picture("pics/alphabet_apple_1.png", 2, 2);
    const std::string dog = picture("pics/alphabet_dog_2.png", 2, 2);
    const std::string tree = picture("pics/green_tree_3.png", 2, 2);
    // The manifest order is deliberately not the sorted one. The path list sorts to apple, dog,
    // tree, and the records follow that order with the dog left out.
    packaged_manifest(list({tree, dog, apple}));
    const eng::Array& records = library->dataset_records();
    ASSERT_EQ(records.size(), 2u);  // the dog's sentence fails
    EXPECT_EQ(records[0].as_dictionary().get("path").to_string(), apple);
    EXPECT_EQ(records[1].as_dictionary().get("word").to_string(), "tree");
    packaged_manifest(list({apple}));
    library->forget_photo_list();
    // Forgetting the path list does not drop the built index: the manifest now lists one picture,
    // yet both records remain.
    EXPECT_EQ(library->dataset_records().size(), 2u);
}

}  // namespace
