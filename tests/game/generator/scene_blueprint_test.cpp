/*
 * Checks how a category, a sentence and a list of objects become a scene dictionary, and how that
 * dictionary becomes an image prompt. Most tests supply the content through a set of callbacks, so
 * the choice of scene key runs without a generator; the last one goes through the generator
 * itself, with and without its content node. The key is chosen first and then selects the content
 * entry that fills in the subject and the supporting objects.
 */
#include <gtest/gtest.h>

#include "engine/os/log.h"
#include "game/generator/scene_blueprint.h"
#include "tests/game/generator/generator_fixture.h"

namespace generator_test {
namespace {

using namespace game::generator;

// Word-to-scene answers as the lesson engines would give them.
SceneSources plain_sources(std::vector<std::string>* log_lines = nullptr) {
    // The log callback is set only when a list is passed in. It keeps the raw pointer, so the list
    // must outlive the returned sources.
    SceneSources sources;
    sources.blueprint_entry = [](std::string_view key) {
        const eng::Dictionary table = FakeContent::table();
        const eng::Variant* entry = table.find(key);
        // The lambda's deduced return type is a value, so the entry is copied out before the local
        // table goes away. A key without an entry takes the "default" one.
        return (entry ? *entry : table.get("default")).as_dictionary();
    };
    sources.scene_for_word = [](std::string_view word, const eng::PackedStringArray&) {
        return eng::replace(eng::to_lower(eng::trim(word)), " ", "_");
    };
    if (log_lines) sources.log = [log_lines](const std::string& line) { log_lines->push_back(line); };
    return sources;
}

TEST(SceneBlueprint, WordTestNeedsBlanksAroundShortWords) {
    // The four-letter words "read" and "book" need a blank on each side, and an underscore counts
    // as a blank. A full stop does not, so "book." fails. The five-letter "apple" matches
    // anywhere, even inside "pineapple". Blank search words match nothing.
    EXPECT_TRUE(sentence_has_any_word("We read_together", {"read"}));
    EXPECT_FALSE(sentence_has_any_word("I like my book.", {"book"}));
    EXPECT_TRUE(sentence_has_any_word("A pineapple", {"apple"}));
    EXPECT_FALSE(sentence_has_any_word("anything", {"", " "}));
    EXPECT_EQ(list_text({"a\"b", "c"}), "[\"a\\\"b\", \"c\"]");
    EXPECT_EQ(list_text({}), "[]");
}

TEST(SceneBlueprint, SceneKeyDecisionTable) {
    struct Case {
        const char* category;
        const char* sentence;
        eng::PackedStringArray objects;
        const char* key;
    };
    const Case cases[] = {
        {"simple_general", "", {}, "general_fun"},
        {"simple_nature", "", {}, "forest"},
        {"nature", "", {}, "forest"},
        {"language", "B is for Ball.", {}, "ball"},
        {"language", "We read together", {}, "book"},
        {"language", "I like my book.", {}, "general_fun"},
        {"language", "A pineapple here", {}, "apple"},
        {"language", "Hello there", {"kind"}, "general_fun"},
        {"language", "Hello there", {"friendly"}, "kindness"},
        {"psychology_teen", "I talk with my mother today", {}, "family"},
        {"psychology_teen", "Hello there", {}, "psychology_general"},
        {"teen", "Hello there", {}, "general_fun"},
        {"psychology_career", "I read a book", {}, "psychology_career"},
    };
    for (const Case& c : cases) {
        const eng::Dictionary scene = build_real_scene_blueprint(c.objects, c.category, c.sentence, plain_sources());
        EXPECT_EQ(scene.get(gk::scene_key).as_string(), c.key) << c.category << " / " << c.sentence;
    }
}

TEST(SceneBlueprint, OverrideIsLoggedAndUnknownKeysTakeTheDefaultEntry) {
    std::vector<std::string> lines;
    build_real_scene_blueprint({}, "simple_general", "", plain_sources(&lines));
    build_real_scene_blueprint({}, "nature", "", plain_sources(&lines));
    // Of the two builds only simple_general replaces its first key, so only that one may log. The
    // empty sentence leaves nothing after the last equals sign.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "AAA SCENE KEY BRAIN OVERRIDE -> from=cars to=general_fun sentence=");
    const eng::Dictionary ball = build_real_scene_blueprint({}, "language", "B is for Ball.", plain_sources());
    // The table has no entry for "ball", so the subject comes from the default entry, while
    // category and sentence still come from the call.
    EXPECT_EQ(ball.get(gk::main_subject).as_string(), "a default scene");
    EXPECT_EQ(ball.get(gk::category).as_string(), "language");
    EXPECT_EQ(ball.get(gk::sentence).as_string(), "B is for Ball.");
}

TEST(SceneBlueprint, SupportObjectsKeepTheEntrysOwnFirstAndStopAtTen) {
    eng::PackedStringArray objects{" lamp ", "o1", "o2", "", "o3", "o4", "o5", "o6", "o7", "o8", "o9", "o10"};
    const eng::Dictionary scene = build_real_scene_blueprint(objects, "language", "We read here", plain_sources());
    // The first four come from the entry. The trimmed " lamp " is already among them and the blank
    // is skipped, so o1 to o6 fill the list to ten and o7 to o10 are cut off.
    EXPECT_EQ(scene.get(gk::support_objects).as_packed_strings(),
              (eng::PackedStringArray{"shelf", "lamp", "desk", "chair", "o1", "o2", "o3", "o4", "o5", "o6"}));
}

// Objects that suggest people, lettering or labels are left out of the prompt. Duplicates are
// compared with their case, so "apple" and "Apple" both stay while the second "apple" goes.
TEST(SceneBlueprint, PromptDefaultsAndCleanedObjects) {
    EXPECT_EQ(clean_prompt_support_objects(eng::Array{"apple", "kids", "alphabet", "teacher card 2", "x-mark", "Apple",
                                                      "apple", " ", "Name Label"}),
              (eng::PackedStringArray{"apple", "Apple"}));
    const std::string prompt = build_real_scene_prompt({}, "Cats nap.", 7, 2);
    EXPECT_TRUE(eng::contains(prompt, "Main subject: child. Action: learning. Environment: bright classroom. "
                                      "Supporting objects: []. Mood: positive and focused. Color palette: bright "
                                      "learning colors with bright turquoise"));
    EXPECT_TRUE(eng::contains(prompt, "Educational sentence: 'Cats nap.'. Target age: 7. English level: 2."));
    // The position wraps upwards for negative numbers: -4 = -2 * 3 + 2 gives 2, where C++'s own
    // remainder would be -1. A length of 0 gives 0 instead of dividing by zero. The index does not
    // wrap: -7 stops at 0.
    EXPECT_EQ(course_position(-4, 3), 2);
    EXPECT_EQ(course_position(7, 0), 0);
    EXPECT_EQ(course_index(7, 3), 2);
    EXPECT_EQ(course_index(-7, 3), 0);
}

class GeneratorSceneTest : public GeneratorFixture {};

TEST_F(GeneratorSceneTest, TheGeneratorsBlueprintUsesItsContentAndStaysQuietWithoutIt) {
    make_generator(true, true);
    EXPECT_EQ(generator->build_real_scene_blueprint({}, "language", "I read").get(gk::main_subject).as_string(), "a book");
    eng::SceneTree bare_tree;
    auto* bare = new PuzzleGenerator();
    bare->debug_prints = false;
    bare_tree.get_root()->add_child(bare);
    // Removing the content node leaves the key choice working, so "read" still gives "book". With
    // no entry to draw on, the scene has no main subject and lists only the objects passed in.
    if (eng::Node* content = bare->lesson_content()) content->free();
    const eng::Dictionary scene = bare->build_real_scene_blueprint({"kite"}, "language", "I read");
    EXPECT_EQ(scene.get(gk::scene_key).as_string(), "book");
    EXPECT_FALSE(scene.has(gk::main_subject));
    EXPECT_EQ(scene.get(gk::support_objects).as_packed_strings(), eng::PackedStringArray{"kite"});
}

}  // namespace
}  // namespace generator_test
