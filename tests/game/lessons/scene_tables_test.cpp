// The packaged scene blueprints and visual object table as the generator
// reads them: the scene record, the world overlay and the widening.
#include "game/content/content_contract.h"
#include "game/generator/scene_blueprint.h"
#include "game/lessons/lesson_content.h"
#include "game/services/record_fields.h"
#include "tests/game/lessons/lessons_fixture.h"

namespace lessons_test {
namespace {

using game::lessons::LessonContent;
using game::services::text_of;

class SceneTablesTest : public LessonsFixture {
protected:
    void SetUp() override {
        LessonsFixture::SetUp();
        make(false, false);
    }
    // Passes a hand-made item directly to the widening, so a test controls exactly which word and
    // visual entries go in.
    eng::PackedStringArray expand(const eng::Dictionary& item) const { return engines->expand_visual_objects(item); }
};

TEST_F(SceneTablesTest, TheGeneratorReadsThePackagedTables) {
    ASSERT_NE(generator->lesson_content(), nullptr);
    // The counts are exact and include the default entry, so adding or removing a blueprint or a
    // visual word means changing them here.
    EXPECT_EQ(LessonContent::real_scene_blueprints().size(), 59u);
    EXPECT_EQ(LessonContent::global_visual_objects().size(), 19u);
    const eng::Dictionary fallback = LessonContent::real_scene_blueprints().get("default").as_dictionary();
    EXPECT_EQ(text_of(fallback.get(gk::main_subject)), "child");
    EXPECT_EQ(text_of(fallback.get(gk::action)), "learning a useful life lesson");
    EXPECT_EQ(fallback.get(gk::support_objects).as_packed_strings(),
              (eng::PackedStringArray{"book", "light", "stars", "learning path"}));
}

TEST_F(SceneTablesTest, AMissingKeyTakesTheDefaultFieldsUnderItsOwnKey) {
    // The scene key umbrella comes from the sentence, as no visual objects are given. The table
    // has no such entry, so subject and environment come from default, while the key, category and
    // sentence remain those of the request.
    const eng::Dictionary scene = generator->build_real_scene_blueprint({}, "language", "U is for Umbrella.");
    EXPECT_EQ(text_of(scene.get(gk::scene_key)), "umbrella");
    EXPECT_EQ(text_of(scene.get(gk::main_subject)), "child");
    EXPECT_EQ(text_of(scene.get(gk::environment)), "bright classroom");
    EXPECT_EQ(text_of(scene.get(gk::category)), "language");
    EXPECT_EQ(text_of(scene.get(gk::sentence)), "U is for Umbrella.");
    // Keys match exactly: these two are written with a capital and a blank.
    const eng::Dictionary& table = LessonContent::real_scene_blueprints();
    EXPECT_TRUE(table.has("Canada"));
    EXPECT_FALSE(table.has("canada"));
    EXPECT_TRUE(table.has("mobile phone"));
    EXPECT_FALSE(table.has("mobile_phone"));
}

TEST_F(SceneTablesTest, VisualObjectsFollowTheBlueprintsOwnUpToTen) {
    // The blueprint brings seven objects of its own, so apple lands at index 7 and ball at index
    // 9. That fills the ten places, and kite and drum are dropped.
    const eng::Dictionary health = generator->build_real_scene_blueprint(
        {"apple", "rope", "ball", "kite", "drum"}, "language", "H is for Health.");
    ASSERT_EQ(text_of(health.get(gk::scene_key)), "health");
    const eng::PackedStringArray objects = health.get(gk::support_objects).as_packed_strings();
    ASSERT_EQ(objects.size(), 10u);
    EXPECT_EQ(objects[7], "apple");
    EXPECT_EQ(objects[9], "ball");

    // Duplicates are matched with case: bookshelf appears once, yet Bookshelf counts as a
    // different object and is added. The blank entry is skipped, otherwise it would be the last
    // one.
    const eng::Dictionary book =
        generator->build_real_scene_blueprint({"bookshelf", "Bookshelf", " "}, "language", "I read every day.");
    ASSERT_EQ(text_of(book.get(gk::scene_key)), "book");
    const eng::PackedStringArray book_objects = book.get(gk::support_objects).as_packed_strings();
    EXPECT_EQ(std::count(book_objects.begin(), book_objects.end(), "bookshelf"), 1);
    EXPECT_EQ(book_objects.items.back(), "Bookshelf");
}

TEST_F(SceneTablesTest, TheWorldOverlayTakesAKnownBlueprintWhole) {
    // The blueprint for birds exists, so its support objects are taken as they are and the passed
    // kite and drum are not added. The category is still set to the world.
    const eng::Dictionary known = engines->apply_independent_world_payload(
        {}, "simple_birds", "Birds sing.", "simple_birds", "birds", "visual_puzzle", "", {"kite", "drum"}, 8, 1);
    const eng::Dictionary birds = LessonContent::real_scene_blueprints().get("birds").as_dictionary();
    const eng::Dictionary scene = known.get(gk::real_scene).as_dictionary();
    EXPECT_EQ(scene.get(gk::support_objects), birds.get(gk::support_objects));
    EXPECT_EQ(text_of(scene.get(gk::category)), "simple_birds");

    // quiet_room has no blueprint. The scene keeps that key, borrows its main subject from
    // psychology_general because this is a psychology world, and here the passed object is
    // appended at the end.
    const eng::Dictionary unknown = engines->apply_independent_world_payload(
        {}, "psychology_teen", "I rest.", "psychology_teen", "quiet_room", "psychology_learning", "", {"kite"}, 8, 1);
    const eng::Dictionary kept = unknown.get(gk::real_scene).as_dictionary();
    EXPECT_EQ(text_of(kept.get(gk::scene_key)), "quiet_room");
    EXPECT_EQ(text_of(kept.get(gk::main_subject)), text_of(LessonContent::real_scene_blueprints()
                                                               .get("psychology_general")
                                                               .as_dictionary()
                                                               .get(gk::main_subject)));
    EXPECT_EQ(kept.get(gk::support_objects).as_packed_strings().items.back(), "kite");
}

TEST_F(SceneTablesTest, CardAndLetterObjectsStayOutOfThePromptAndQuery) {
    const eng::Dictionary& table = LessonContent::real_scene_blueprints();
    for (const char* key : {"question", "psychology_general", "xylophone", "x_ray", "xerus", "x_mark", "x_ray_fish",
                            "xmas_tree", "xenops", "x_ray_room"}) {
        const eng::Dictionary blueprint = table.get(key).as_dictionary();
        const eng::PackedStringArray all = blueprint.get(gk::support_objects).as_packed_strings();
        const eng::PackedStringArray cleaned = game::generator::clean_prompt_support_objects(all);
        // Strictly fewer, so each of these blueprints must really hold an object that gets
        // removed; without this the checks below could pass on a list that had nothing to clean.
        EXPECT_LT(cleaned.size(), all.size()) << key;
        for (const std::string& object : cleaned) {
            EXPECT_FALSE(eng::contains(object, "card")) << key;
            EXPECT_NE(eng::to_lower(object), "alphabet x") << key;
            EXPECT_NE(eng::to_lower(object), "letter x") << key;
        }
    }
    // The letter rule applies to the whole object and not to a part of it: letter X is removed,
    // but letter X tag stays, and so does alphabet blocks.
    for (const auto& [key, kept] : {std::pair{"xylophone_toy", "alphabet blocks"}, std::pair{"xmas_gift", "letter X tag"}}) {
        const eng::Variant objects = table.get(key).as_dictionary().get(gk::support_objects);
        EXPECT_TRUE(game::generator::clean_prompt_support_objects(objects).has(kept)) << key;
    }
}

TEST_F(SceneTablesTest, VisualWordsWidenOneLevelDeep) {
    // family is brought in by mobile phone and is not widened in turn, so father and mother do not
    // appear.
    EXPECT_EQ(expand({{gk::visual, eng::PackedStringArray{"mobile phone"}}}),
              (eng::PackedStringArray{"mobile phone", "timer", "family", "balance"}));
    // Once family is listed as an entry itself, it is widened too. Its objects follow those of
    // mobile phone, and family is not repeated.
    EXPECT_EQ(expand({{gk::visual, eng::PackedStringArray{"mobile phone", "family"}}}),
              (eng::PackedStringArray{"mobile phone", "timer", "family", "balance", "father", "mother", "child",
                                      "healthy home"}));
    // The word Doctor adds no second entry beside doctor, and health, although listed as well,
    // appears once, after patient and clinic.
    EXPECT_EQ(expand({{gk::word, "Doctor"}, {gk::visual, eng::PackedStringArray{"doctor", "health"}}}),
              (eng::PackedStringArray{"doctor", "patient", "clinic", "health", "healthy habits", "exercise", "water",
                                      "fresh food"}));
    // Table keys match with case, so canada finds no entry and comes back alone, while Canada is
    // widened.
    EXPECT_EQ(expand({{gk::visual, eng::PackedStringArray{"canada"}}}), eng::PackedStringArray{"canada"});
    EXPECT_EQ(expand({{gk::visual, eng::PackedStringArray{"Canada"}}}),
              (eng::PackedStringArray{"Canada", "maple leaf", "mountain", "friendly city"}));
    // With no visual entries the word alone becomes the list.
    EXPECT_EQ(expand({{gk::word, "forest"}}), eng::PackedStringArray{"forest"});
    // Blank entries are ignored, and with nothing left to show a general set of three objects is
    // used, so the list does not end up empty.
    EXPECT_EQ(expand({{gk::visual, eng::Array{" ", ""}}}),
              (eng::PackedStringArray{"child", "learning", "bright classroom"}));
}

TEST_F(SceneTablesTest, TwoRecordsOfOneKeyAreIndependent) {
    eng::Dictionary first = generator->build_real_scene_blueprint({}, "simple_birds", "");
    const eng::Dictionary second = generator->build_real_scene_blueprint({}, "simple_birds", "");
    // Changing the first record must reach neither the second one nor the packaged table. The
    // record built afterwards would show the changed object if the table's own list had been
    // shared.
    first.set(gk::support_objects, eng::PackedStringArray{"changed"});
    EXPECT_EQ(second.get(gk::support_objects),
              LessonContent::real_scene_blueprints().get("birds").as_dictionary().get(gk::support_objects));
    EXPECT_EQ(generator->build_real_scene_blueprint({}, "simple_birds", "").get(gk::support_objects),
              second.get(gk::support_objects));
}

}  // namespace
}  // namespace lessons_test
