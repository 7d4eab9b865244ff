/*
 * Covers how a language picture is chosen and turned into a unit. Pictures are filtered by path,
 * picked by score or by letter, and remembered in bounded recent lists that steer later picks. The
 * unit then takes its word and sentence from the chosen picture. Tests fill the picture library
 * with small files of their own, and a world reset on the generator clears the recent lists.
 */
#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "game/lessons/simple_world_photos.h"
#include "game/services/record_fields.h"
#include "tests/game/lessons/lessons_fixture.h"

namespace lessons_test {
namespace {

using game::services::text_of;

constexpr const char* kRoot = "user://lessons_picker_test";

class ImageDictionaryPickerTest : public LessonsFixture {
protected:
    // The library is added after make, and each test then fills its records or paths with the
    // pictures it needs.
    void SetUp() override {
        LessonsFixture::SetUp();
        make(false, false);
        add_picture_library();
    }
    std::string photo(const std::string& name) {
        const std::string path = std::string(kRoot) + "/" + name;
        EXPECT_TRUE(eng::files::write_text_atomic(*eng::files::resolve_resource_path(path), "x"));
        return path;
    }
};

TEST_F(ImageDictionaryPickerTest, BadVisualsAndTheRecentLists) {
    // Matching ignores case and looks at folders too: "x-cut head" is a folder name. "Bird12" is
    // rejected while "bird_robin" and "birdhouse" pass, so the bare word "bird" is not enough to
    // reject a picture.
    const struct {
        const char* path;
        bool bad;
    } visuals[] = {
        {"res://a/Bird12.png", true},         {"res://a/bird_robin.png", false},   {"res://a/headless.jpg", true},
        {"res://a/x-cut head/cat.jpg", true}, {"res://a/owl_too_close.jpg", true}, {"res://a/birdhouse.jpg", false},
    };
    for (const auto& c : visuals) EXPECT_EQ(engines->language_bad_visual_path(c.path), c.bad) << c.path;
    // The same path that was rejected in the table passes once the switch is off.
    generator->qbk_language_reject_headless_bad_images_aaa = false;
    EXPECT_FALSE(engines->language_bad_visual_path("res://a/Bird12.png"));

    // Pushing a known value moves it to the back instead of storing it twice, and a blank value is
    // ignored.
    std::deque<std::string> list{"cat", "dog"};
    engines->strict_push_recent(list, "cat");
    EXPECT_EQ(list, (std::deque<std::string>{"dog", "cat"}));
    engines->strict_push_recent(list, "  ");
    EXPECT_EQ(list.size(), 2u);
    // Two entries plus 191 new ones make 193, one over the limit of 192. "dog" was at the front
    // after "cat" moved back, so "dog" is the one dropped.
    for (int i = 0; i < 191; ++i) engines->strict_push_recent(list, "v" + std::to_string(i));
    EXPECT_EQ(list.size(), 192u);
    EXPECT_EQ(list.front(), "cat");  // the 193rd distinct value dropped the oldest
}

TEST_F(ImageDictionaryPickerTest, ScoredPickAvoidsRecentPicturesUntilAllAreRecent) {
    const std::string owl = photo("owl_1.jpg"), hen = photo("hen_1.jpg");
    // The scores differ widely, so owl wins while nothing is recent. Once owl is remembered, hen
    // wins in spite of its lower score: being recent outweighs quality.
    pictures->records = eng::Array{
        eng::Dictionary{{lk::path, owl}, {gk::word, "owl"}, {lk::bucket, "language"}, {lk::quality_score, 60}},
        eng::Dictionary{{lk::path, hen}, {gk::word, "hen"}, {lk::bucket, "language"}, {lk::quality_score, 10}}};
    const eng::Dictionary first = engines->strict_pick_dataset_record(0, "language");
    EXPECT_EQ(text_of(first.get(lk::path)), owl);
    EXPECT_EQ(text_of(first.get(lk::global_dataset_pick_reason)), "language_release_best_diverse_no_repeat");
    engines->strict_remember_record(first, text_of(first.get(gk::sentence)));
    EXPECT_EQ(engines->recent_words(), (std::deque<std::string>{"owl"}));

    const eng::Dictionary second = engines->strict_pick_dataset_record(1, "language");
    EXPECT_EQ(text_of(second.get(lk::path)), hen);
    engines->strict_remember_record(second, text_of(second.get(gk::sentence)));
    // Both pictures are now recent. The pick still returns a record instead of nothing, and the
    // reason text is what tells this case apart.
    const eng::Dictionary third = engines->strict_pick_dataset_record(2, "language");
    EXPECT_EQ(text_of(third.get(lk::global_dataset_pick_reason)),
              "language_release_best_available_after_window_exhausted");

    // Clearing the lists makes the next pick count as a fresh one again, which the reason
    // confirms.
    generator->hard_reset_between_worlds("test");
    EXPECT_TRUE(engines->recent_images().empty());
    EXPECT_EQ(text_of(engines->strict_pick_dataset_record(3, "language").get(lk::global_dataset_pick_reason)),
              "language_release_best_diverse_no_repeat");

    EXPECT_FALSE(engines->strict_pick_dataset_record(INT64_MAX, "language").empty());  // no overflow on any total
    const eng::Dictionary ordered = engines->strict_pick_dataset_record_by_order(3, "language");
    EXPECT_EQ(text_of(ordered.get(lk::path)), owl);  // hen, owl in record order; slot 3 mod 2
    EXPECT_EQ(ordered.get(lk::language_77_order_total).to_int(), 2);
}

TEST_F(ImageDictionaryPickerTest, RemainingPicturesByLetterAndPass) {
    // The index splits into letter and pass: index % 26 is the letter and index / 26 the pass. 9 *
    // 26 = 234 gives letter a, pass 9, hence apple_10. Numbers in names sort by value, since plain
    // text order would put apple_10 right after apple_1. Letter b has one picture, so index 27
    // wraps back to bee_1.
    for (int i = 1; i <= 26; ++i) pictures->paths.push_back(photo("apple_" + std::to_string(i) + ".jpg"));
    pictures->paths.push_back(photo("bee_1.jpg"));
    // This picture and the path that climbs out with ".." must not take a place in the order:
    // index 0 still gives apple_1, not ant_1 or apple_0.
    pictures->paths.push_back(photo("fun/ant_1.jpg"));
    pictures->paths.push_back("user://../outside/apple_0.jpg");
    const struct {
        std::int64_t index;
        const char* file;
    } cases[] = {
        {0, "apple_1.jpg"},       {26, "apple_2.jpg"}, {52, "apple_3.jpg"},
        {9 * 26, "apple_10.jpg"}, {1, "bee_1.jpg"},    {27, "bee_1.jpg"},
    };
    for (const auto& c : cases) {
        const eng::Dictionary record = engines->language_pick_remaining_image_record(c.index);
        EXPECT_EQ(text_of(record.get(lk::path)), std::string(kRoot) + "/" + c.file) << c.index;
    }
    // The round is counted from one: 26 / 26 + 1 = 2.
    EXPECT_EQ(engines->language_pick_remaining_image_record(26).get(lk::language_uploaded_round_index).to_int(), 2);
    // A letter without pictures gives an empty record and does not borrow from the next letter, so
    // callers must handle an empty result.
    EXPECT_TRUE(engines->language_pick_remaining_image_record(2).empty());  // no c picture

    // The last argument selects the picture and the first only sets the id: 0 leads to letter a,
    // while 4 gives puzzle 5.
    const eng::Dictionary unit = engines->generate_remaining_image_language_unit(4, -1, "en", 0);
    EXPECT_EQ(text_of(unit.get(gk::word)), "Apple");
    EXPECT_EQ(text_of(unit.get(gk::sentence_text)), "A is for Apple.");
    EXPECT_EQ(unit.get(gk::puzzle_id).to_int(), 5);
    EXPECT_TRUE(unit.get(gk::strict_image_dictionary_lock).to_bool());
}

// The file name outranks the record: "x_bald_eagle_3" yields "Eagle" although the record says
// "bird". The category still comes from the record's bucket, "birds", and not from the requested
// "language".
TEST_F(ImageDictionaryPickerTest, TheUnitFollowsItsPicture) {
    const std::string path = photo("x_bald_eagle_3.jpg");
    const eng::Dictionary unit = engines->generate_image_dictionary_locked_unit(
        -4, -1, "en", "language", -1, eng::Dictionary{{lk::path, path}, {gk::word, "bird"}, {lk::bucket, "birds"}});
    EXPECT_EQ(text_of(unit.get(gk::word)), "Eagle");
    EXPECT_EQ(text_of(unit.get(gk::sentence_text)), "I see an eagle.");
    EXPECT_EQ(text_of(unit.get(gk::hint_text)), "Look for: Eagle");
    EXPECT_EQ(text_of(unit.get(gk::file_name)), path);
    EXPECT_EQ(unit.get(gk::puzzle_id).to_int(), 1);
    // The id is held between 1 and 1000000, so -4 gives 1 and the largest count cannot overflow
    // when one is added.
    EXPECT_EQ(engines
                  ->generate_image_dictionary_locked_unit(INT64_MAX, -1, "", "language", -1,
                                                          eng::Dictionary{{lk::path, path}})
                  .get(gk::puzzle_id)
                  .to_int(),
              1000000);
    EXPECT_EQ(text_of(unit.get(gk::category)), "birds");
    EXPECT_EQ(text_of(unit.get(lk::global_dataset_pick_reason)), "quality_mode_match");
    EXPECT_EQ(text_of(unit.get(lk::smart_highlight_word)), "Eagle");
    // Two units were built from this picture, yet it is listed once, because a repeated value is
    // moved and not added again.
    EXPECT_EQ(engines->recent_images(), (std::deque<std::string>{path}));
    EXPECT_TRUE(engines->generate_image_dictionary_locked_unit(0, -1, "", "language", -1, {}).empty());

    const struct {
        const char* word;
        const char* letter;
        const char* sentence;
    } verbs[] = {
        {"apple", "", "A is for Apple. I eat an apple."},  {"book", "", "B is for Book. I read about a book."},
        {"water", "", "W is for Water. I use water."},     {"", "", "P is for Picture. I see a picture."},
        {"tree", "t", "T is for Tree. I look at a tree."}, {"vegetables", "", "V is for Vegetables. I eat vegetables."},
    };
    for (const auto& c : verbs)
        EXPECT_EQ(game::lessons::language_simple_verb_sentence(c.word, c.letter), c.sentence) << c.word;
}

}  // namespace
}  // namespace lessons_test
