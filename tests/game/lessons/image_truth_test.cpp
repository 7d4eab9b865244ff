/*
 * Checks how a picture's path decides what a lesson says about it. The first test sends paths
 * through image_truth_from_path and reads back word, sentence, reason and path, then tries the
 * subject list and the alias matcher alone. The second hands a language unit and a path to
 * apply_image_truth_to_payload and checks which keys follow the picture and which keep their old
 * value. The tests use no fixture and share no state of their own.
 */
#include <gtest/gtest.h>

#include "game/generator/generator_contract.h"
#include "game/lessons/image_truth.h"
#include "game/lessons/lessons_contract.h"
#include "game/services/record_fields.h"

namespace {

using namespace game::lessons;
namespace gk = game::generator::contract::keys;
namespace lk = game::lessons::contract::keys;
using game::services::text_of;

// The reason tells how the word was found. The bare name eagle.png yields no subject of its own,
// so the fallback "owl" is used and marked as a fallback; with the bucket "birds" the same path
// yields "bird" and counts as visible. The bucket "language" names no subject, which leaves the
// neutral "picture".
TEST(ImageTruth, SubjectsWordsSentencesAndReasons) {
    const struct {
        const char* path;
        const char* fallback_word;
        const char* bucket;
        const char* word;
        const char* sentence;
        const char* reason;
    } cases[] = {
        {"puzzle/wildlife_birds_eagle_12.png", "", "", "eagle", "I see an eagle.", "visible_subject_from_image_path"},
        {"puzzle/eagle.png", "owl", "", "owl", "I see an owl.", "fallback_no_visible_subject_token"},
        {"puzzle/photo_rain_day_3.jpg", "", "", "rain", "I see rain.", "visible_subject_from_image_path"},
        {"puzzle/x_weather_sun_2.png", "", "", "weather", "I see the weather.", "generic_weather_without_visible_sun"},
        {"puzzle/x_weather_sunny_2.png", "", "", "sun", "I see the sun.", "visible_subject_from_image_path"},
        {"puzzle/eagle.png", "", "birds", "bird", "I see a bird.", "visible_subject_from_image_path"},
        {"puzzle/eagle.png", "", "language", "picture", "I see the picture.", "fallback_no_visible_subject_token"},
        {"puzzle/pet_cat_dog.png", "", "", "dog", "I see a dog.", "visible_subject_from_image_path"},
        {"Puzzle\\Photo-Zebra_Finch+1.PNG", "", "", "zebra finch", "I see a zebra finch.",
         "visible_subject_from_image_path"},
        {"puzzle/x_bunny_wildlife.png", "", "", "rabbit", "I see a rabbit.", "visible_subject_from_image_path"},
        {"puzzle/x.png", "robot", "", "robot", "I see a robot.", "fallback_no_visible_subject_token"},
    };
    for (const auto& c : cases) {
        const eng::Dictionary truth = image_truth_from_path(c.path, c.fallback_word, c.bucket);
        EXPECT_EQ(text_of(truth.get(gk::word)), c.word) << c.path;
        EXPECT_EQ(text_of(truth.get(gk::sentence)), c.sentence) << c.path;
        EXPECT_EQ(text_of(truth.get(lk::reason)), c.reason) << c.path;
        // The path comes back exactly as given, so the zebra finch row keeps its backslash and
        // capitals although its word is in lower case.
        EXPECT_EQ(text_of(truth.get(lk::image_truth_path)), c.path);
    }
    // Order matters here: the specific subject comes first and the broader one after it.
    EXPECT_EQ(image_truth_subjects_from_text("puzzle/wildlife_birds_eagle_12.png"),
              (eng::PackedStringArray{"eagle", "bird"}));
    EXPECT_EQ(image_truth_subjects_from_text("puzzle/x_bunny_wildlife.png"),
              (eng::PackedStringArray{"rabbit", "animal"}));
    // A blank alias matches nothing, even though the text does contain spaces.
    EXPECT_FALSE(image_truth_text_has_alias(" a b ", " "));
}

TEST(ImageTruth, RewritesTheUnitToThePicture) {
    const eng::Dictionary unit{{gk::word, "apple"},
                               {gk::sentence, "A is for Apple."},
                               {gk::sentence_text, "A is for Apple."},
                               {gk::category, "language"}};
    const eng::Dictionary out = apply_image_truth_to_payload(unit, "res://puzzle/x_bald_eagle.png");
    EXPECT_EQ(text_of(out.get(gk::word)), "Eagle");
    // The same subject is kept in two forms: "Eagle" as the unit's word and "eagle" as the exact
    // picture word.
    EXPECT_EQ(text_of(out.get(gk::visual_exact_word)), "eagle");
    EXPECT_EQ(text_of(out.get(gk::sentence_text)), "I see an eagle.");
    EXPECT_EQ(text_of(out.get(gk::voice_line)), "I see an eagle.");
    EXPECT_EQ(text_of(out.get(gk::sentence)), "A is for Apple.");  // left as it was
    EXPECT_EQ(out.get(gk::word_tokens).as_packed_strings(), (eng::PackedStringArray{"I", "see", "an", "eagle"}));
    EXPECT_TRUE(out.get(lk::image_truth_sentence_lock).to_bool());
    EXPECT_EQ(text_of(out.get(lk::smart_highlight_word)), "Eagle");
    // Without a visible subject the old word stays and gets its own sentence.
    EXPECT_EQ(text_of(apply_image_truth_to_payload(unit, "res://puzzle/photo1.png").get(gk::sentence_text)),
              "A is for Apple.");
}

}  // namespace
