/*
 * Checks that a puzzle id leads repeatably from a category pack to a sentence template, a filled
 * sentence and the objects to draw for it. The id and level passed to the template choice are
 * passed again when it is filled. The last tests send a pack through the generator to get its
 * scene and prompt, and compare the background colours of different categories and styles.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "game/generator/sentence_templates.h"
#include "tests/game/generator/generator_fixture.h"

namespace generator_test {
namespace {

using namespace game::generator;
namespace m = game::generator::contract;

TEST(SentenceTemplatesTest, EveryTemplateOfEveryPackFillsCompletely) {
    std::set<std::string> categories, sentences;
    for (std::int64_t id = 0; id < 40; ++id) {
        const std::string category = pick_category_pack(id).get(gk::category).as_string();
        categories.insert(category);
        for (std::int64_t level = 1; level <= 4; ++level) {
            // 40 ids at 4 levels give 160 fillings. A brace left in a sentence means that a
            // template uses a placeholder the filler does not know, since unknown ones are left as
            // they stand.
            const std::string sentence = fill_sentence_template(pick_sentence_template(category, level, id), level, id);
            EXPECT_FALSE(eng::contains(sentence, "{") || eng::contains(sentence, "}")) << sentence;
            sentences.insert(sentence);
        }
    }
    EXPECT_EQ(categories.size(), 4u);
    EXPECT_GT(sentences.size(), 40u);  // ids vary the words, not only the pack
}

TEST(SentenceTemplatesTest, PicksAreFixedByIdAndLevel) {
    // 3 and 7 lie one round of the four packs apart.
    EXPECT_EQ(pick_category_pack(3), pick_category_pack(7));
    // The lowest 64-bit value has no positive counterpart, so taking its absolute value would
    // overflow; like -3, it must still lead to a complete pack. The empty default makes a missing
    // field fail in the same way as a blank one.
    for (std::int64_t id : {std::int64_t(-3), std::numeric_limits<std::int64_t>::min()}) {
        const eng::Dictionary pack = pick_category_pack(id);
        for (eng::KeyName key : {gk::category, gk::theme, gk::lesson_type, gk::lesson_goal, gk::visual_style,
                                 gk::reward_profile})
            EXPECT_FALSE(pack.get(key, "").as_string().empty()) << id << " " << key.text;
    }
    // Levels outside 1..4 take the nearest level's templates and words.
    EXPECT_EQ(pick_sentence_template("nature", 0, 12), pick_sentence_template("nature", 1, 12));
    EXPECT_EQ(pick_sentence_template("nature", 9, 12), pick_sentence_template("nature", 4, 12));
    EXPECT_EQ(fill_sentence_template("{verb}", 9, 12), fill_sentence_template("{verb}", 4, 12));
    // An unknown category borrows the kindness templates, so the caller still gets a sentence.
    EXPECT_EQ(pick_sentence_template("no such pack", 1, 5), pick_sentence_template("kindness", 1, 5));
}

TEST(SentenceTemplatesTest, CapitalisedNounIsTheSameNounAndOtherTextStays) {
    const std::string filled = fill_sentence_template("{Noun} or {noun}? {unknown} stays.", 1, 21);
    const std::vector<std::string> parts = eng::split(filled, " ", false).items;
    // Five parts come out only if the noun is a single word. The assertion stops the test here,
    // before parts that may not exist are read.
    ASSERT_EQ(parts.size(), 5u) << filled;
    EXPECT_EQ(eng::to_lower(parts[0]), eng::replace(parts[2], "?", ""));
    EXPECT_EQ(parts[0], eng::capitalize_first(eng::to_lower(parts[0])));
    EXPECT_EQ(parts[3], "{unknown}");
}

TEST(SentenceTemplatesTest, VisualObjectsKeepThePicturableWordsOnce) {
    // Words are lower-cased and stripped of punctuation, and repeats are dropped. "one" is left
    // out as a word, not for its length, since "two" stays; the cap of eight then cuts "ten" and
    // "eleven". A sentence with nothing to draw gets three stock objects.
    const std::pair<const char*, eng::PackedStringArray> cases[] = {
        {"The big Apple, the apple and a kite!", {"big", "apple", "kite"}},
        {"I am to be.", {"child", "learning", "bright classroom"}},
        {"", {"child", "learning", "bright classroom"}},
        {"one two three four five six seven eight nine ten eleven",
         {"two", "three", "four", "five", "six", "seven", "eight", "nine"}},
    };
    for (const auto& [sentence, objects] : cases) EXPECT_EQ(visual_objects_from_sentence(sentence), objects) << sentence;
}

class PackSceneTest : public GeneratorFixture {};

TEST_F(PackSceneTest, PackSentenceGivesItsBlueprintAndPrompt) {
    make_generator();
    const eng::Dictionary pack{{gk::category, "school"}};
    // "read" has blanks around it and so gives the scene "book", while the pack's category
    // "school" is only recorded. The prompt names age 8 although no argument holds that number.
    const eng::Dictionary out =
        generator->call(m::build_scene_from_pack, pack, "I read with my book.", 0, 2).as_dictionary();
    const eng::Dictionary& scene = out.get(gk::real_scene).as_dictionary();
    EXPECT_EQ(scene.get(gk::scene_key).as_string(), "book");
    EXPECT_EQ(scene.get(gk::main_subject).as_string(), "a book");
    EXPECT_EQ(scene.get(gk::category).as_string(), "school");
    const std::string prompt = out.get(gk::image_prompt).as_string();
    EXPECT_TRUE(eng::contains(prompt, "Main subject: a book."));
    EXPECT_TRUE(eng::contains(prompt, "Educational sentence: 'I read with my book.'. Target age: 8. English level: 2."));
}

TEST(BackgroundColourTest, ColourFollowsCategoryAndStyle) {
    EXPECT_EQ(background_color_for("nature", "storybook"), background_color_for("nature", "storybook"));
    std::set<std::string> by_style, by_category;
    for (int i = 0; i < 24; ++i) {
        by_style.insert(background_color_for("nature", "style" + std::to_string(i)).to_html());
        by_category.insert(background_color_for("category" + std::to_string(i), "storybook").to_html());
    }
    // Only one of the two inputs varies in each set. The limit is low, so several of the 24 names
    // may share a colour, but an ignored input would leave just one.
    EXPECT_GT(by_style.size(), 2u);
    EXPECT_GT(by_category.size(), 2u);
}

}  // namespace
}  // namespace generator_test
