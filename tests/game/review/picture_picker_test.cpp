// The review picture picker: its name rules, scores, blocking and the
// weight lost by pictures shown recently, on pictures in a temp folder.
#include <gtest/gtest.h>

#include "engine/os/files.h"
#include "game/review/picture_picker.h"
#include "tests/support/temp_user_folder.h"

namespace {

using namespace game::review;

// Checks the picture picker from its small name helpers up to whole choices. The first test calls
// free functions on plain strings, the second gives one picker a history through mark_used and
// reads back the penalty and the recent list, and the third fills a folder, collects its paths and
// hands them to the choosing methods. Scores are compared exactly, so changing a weight in the
// picker means changing the matching number here.
TEST(PicturePicker, NameRulesAndExactWordScores) {
    EXPECT_EQ(searchable_picture_name("res://assets/puzzle/Fruit Apple-01.png"), "puzzle_fruit_apple_01");
    // The leading zero of 042 is dropped and the later 7 does not count; -1 marks a name without
    // digits, which keeps it apart from a photo numbered 0.
    EXPECT_EQ(photo_number("apple_042_b7"), 42);
    EXPECT_EQ(photo_number("apple"), -1);
    // A plural may change the stem, as story does in stories, but a longer word that merely begins
    // with the wanted one is no match. The empty word must not pass as a prefix of apple.
    const std::vector<std::tuple<std::string, std::string, bool>> matches = {
        {"story", "stories", true}, {"box", "boxes", true}, {"apple", "applesauce", false},
        {"apple", "apples", true},  {"", "apple", false},
    };
    for (const auto& [word, token, expected] : matches) EXPECT_EQ(word_token_matches(word, token), expected) << token;
    EXPECT_EQ(exact_word_priority_score("alphabet_apple_red", "apple"), 22200);
    EXPECT_EQ(exact_word_priority_score("", "apple"), 0);

    const PictureWordLists apple = picture_word_lists("apple");
    EXPECT_TRUE(picture_blocked("contact_sheet_apple", apple, "apple"));
    // This name and the next differ in the noun alone: a dataset picture passes if it names the
    // wanted word and is blocked if it names another.
    EXPECT_FALSE(picture_blocked("dataset_apple_01", apple, "apple"));
    EXPECT_TRUE(picture_blocked("dataset_bird_01", apple, "apple"));
    EXPECT_TRUE(picture_blocked("puzzle_library_apple", apple, "apple"));  // the word's own blocked token
    // The name does not contain apple, so this boost comes from related words.
    EXPECT_EQ(semantic_boost_score("orchard_tree", "apple"), 2400 + 1200);
    EXPECT_EQ(semantic_boost_score("zebra_plain", "zebra"), 900);
}

TEST(PicturePicker, RecentAndOftenUsedPicturesLoseWeight) {
    PicturePicker picker;
    // The target is marked three times but takes one place in the list; the last two marks push it
    // behind two.png and one.png.
    picker.mark_used("apple", "p/target.png");
    picker.mark_used("dog", "p/target.png");
    picker.mark_used("apple", "p/target.png");
    picker.mark_used("x", "p/one.png");
    picker.mark_used("x", "p/two.png");
    // Third in the recent list, last used for apple, used... three times: 2400 + (950 + 12 * 22) + 540.
    EXPECT_EQ(picker.apply_anti_repetition("p/target.png", 0, "Apple"), -(2400 + 950 + 264 + 540));
    EXPECT_EQ(picker.apply_anti_repetition("  ", 77, "apple"), 77);

    // Three names are listed already, so 22 more make 25, one over the limit of 24, and the
    // oldest, target.png, drops out. After that n25 pushes out one.png, while marking two.png
    // again moves it to the front without growing the list.
    for (int i = 0; i < 22; ++i) picker.mark_used("x", "p/n" + std::to_string(i) + ".png");
    ASSERT_EQ(picker.recent().size(), 24u);
    picker.mark_used("x", "p/n25.png");
    EXPECT_EQ(picker.recent().size(), 24u);
    EXPECT_EQ(std::count(picker.recent().begin(), picker.recent().end(), "p/target.png"), 0);
    picker.mark_used("x", "p/two.png");
    EXPECT_EQ(picker.recent().front(), "p/two.png");
    EXPECT_EQ(picker.recent().size(), 24u);
}

TEST(PicturePicker, PickersChooseFromAFolder) {
    TempSettingFolder folder("QBK_REVIEW_PICKER_TEST");
    // The file too_deep.png lies six folders down. The contact sheet is still collected, since
    // blocking is left to the choosing methods.
    const std::vector<std::string> files = {"puzzle/apple_orchard_042.png", "puzzle/contact_sheet_apple.png",
                                            "puzzle/plain_bird.jpg",        "deep/a/b/c/d/e/too_deep.png",
                                            ".hidden/apple.png",            "puzzle/notes.txt"};
    for (const std::string& file : files) ASSERT_TRUE(eng::files::write_text_atomic(folder.file(file), "x"));
    ASSERT_TRUE(eng::files::write_text_atomic(
        folder.file("quillbrook_dataset_manifest.json"),
        "{\"items\": [{\"image\": \"" + folder.file("puzzle/plain_bird.jpg") + "\", \"word\": \"Bird\", \"tags\": [\"bird\"]}]}"));
    // A manifest that does not parse must not cost the records of the other one, hence the single
    // record expected below.
    ASSERT_TRUE(eng::files::write_text_atomic(folder.file("quillbrook_dataset_phase1_AZ_78_manifest.json"), "not json"));

    const std::vector<std::string> paths = collect_picture_paths(folder.path());
    ASSERT_EQ(paths.size(), 3u);  // no text file, nothing hidden or deeper than five levels
    EXPECT_EQ(paths[0], folder.file("puzzle/apple_orchard_042.png"));

    PicturePicker picker;
    const PictureWordLists apple = picture_word_lists("apple");
    EXPECT_EQ(picker.best_exact_word(paths, apple, "apple"), folder.file("puzzle/apple_orchard_042.png"));
    EXPECT_EQ(picker.best_exact_word(paths, apple, ""), "");
    EXPECT_EQ(picker.best_manifest(paths, apple, "apple", true), folder.file("puzzle/apple_orchard_042.png"));

    const auto records = load_manifest_records(folder.path());
    ASSERT_EQ(records.size(), 1u);
    const PictureWordLists bird = picture_word_lists("bird");
    EXPECT_EQ(picker.best_external_manifest(records, paths, bird, "bird"), folder.file("puzzle/plain_bird.jpg"));
    // Without records the result is empty, even though plain_bird.jpg is among the paths.
    EXPECT_EQ(picker.best_external_manifest({}, paths, bird, "bird"), "");
    EXPECT_EQ(picker.best_auto_dataset(paths, bird, "bird", "A bird sings"), folder.file("puzzle/plain_bird.jpg"));
    EXPECT_EQ(PicturePicker::first_safe({folder.file("puzzle/contact_sheet_apple.png"), paths[2]}), paths[2]);
    EXPECT_FALSE(picker.best_safe_reusable(paths, bird).empty());
    // With its one candidate blocked, the method returns an empty path instead of falling back to
    // the blocked picture.
    EXPECT_EQ(picker.best_safe_reusable({folder.file("puzzle/contact_sheet_apple.png")}, bird), "");
}

}  // namespace
