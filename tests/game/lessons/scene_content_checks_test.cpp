// The table checks find broken blueprints, word tables and world rows.
#include <gtest/gtest.h>

#include "engine/core/string_utils.h"
#include "game/content/content_contract.h"
#include "game/generator/generator_contract.h"
#include "game/lessons/lesson_tables.h"
#include "game/lessons/scene_content_checks.h"

namespace lessons_test {
namespace {

namespace gk = game::generator::contract::keys;
namespace content = game::content::contract;

// Looks for the fragment anywhere in a line, so a test can name the part that matters and leave
// the rest of the wording free. An empty problem list gives false.
bool mentions(const std::vector<std::string>& problems, std::string_view fragment) {
    for (const std::string& line : problems)
        if (eng::contains(line, fragment)) return true;
    return false;
}

// Comparing with an empty list, instead of testing for emptiness, makes a failure print the
// problems themselves.
TEST(SceneContentChecksTest, ThePackagedTablesPass) {
    const eng::Dictionary& file = game::lessons::lesson_table("scene_blueprints");
    const eng::Dictionary blueprints = file.get(content::real_scene_blueprints).as_dictionary();
    EXPECT_EQ(game::lessons::scene_blueprint_problems(file), std::vector<std::string>{});
    EXPECT_EQ(game::lessons::word_semantics_problems(game::lessons::lesson_table("word_semantics"), blueprints),
              std::vector<std::string>{});
    EXPECT_EQ(game::lessons::simple_world_problems(game::lessons::lesson_table("simple_worlds"), blueprints),
              std::vector<std::string>{});
}

TEST(SceneContentChecksTest, BrokenBlueprintsAreNamed) {
    // The faults are planted in a local table, and each edited record is set back into its parent,
    // so that one check at the end sees them together.
    eng::Dictionary file = game::lessons::lesson_table("scene_blueprints");
    eng::Dictionary blueprints = file.get(content::real_scene_blueprints).as_dictionary();
    eng::Dictionary book = blueprints.get("book").as_dictionary();
    // One list breaks four rules: lamp is repeated, Big Card has capitals and is also a card
    // object, and the last entry has four words where three are allowed.
    book.set(gk::support_objects, eng::Array{"lamp", "lamp", "Big Card", "a very long shelf"});
    // A single adjective falls outside the counted groups of two, three and four, so this edit
    // also upsets the balance between those groups.
    book.set(gk::mood, "happy");
    book.set(gk::palette, "blue");
    blueprints.set("book", book);
    eng::Dictionary fallback = blueprints.get("default").as_dictionary();
    fallback.set(gk::main_subject, "a grown-up");
    blueprints.set("default", fallback);
    eng::Dictionary question = blueprints.get("question").as_dictionary();
    // Four ordinary objects, with the required question card left out.
    question.set(gk::support_objects, eng::Array{"whiteboard", "notebook", "pencil", "desk"});
    blueprints.set("question", question);
    file.set(content::real_scene_blueprints, blueprints);
    eng::Dictionary visual = file.get(content::global_visual_objects).as_dictionary();
    // One object where the check wants more, which is reported as 1 tokens.
    visual.set("health", eng::Array{"water"});
    file.set(content::global_visual_objects, visual);

    const std::vector<std::string> problems = game::lessons::scene_blueprint_problems(file);
    for (const char* fragment :
         {"book: repeats the object 'lamp'", "book: object 'Big Card' is not in lower case",
          "book: card object 'Big Card'", "book: object 'a very long shelf' is not one to three words",
          "book: mood is not", "book: palette does not end", "default: differs", "question: lacks the object 'question card'",
          "the counts of two, three and four mood adjectives differ", "visual word health: 1 tokens"}) {
        EXPECT_TRUE(mentions(problems, fragment)) << fragment;
    }
}

TEST(SceneContentChecksTest, WordTablesAndWorldRowsNeedTheirBlueprints) {
    const eng::Dictionary blueprints{{"animals", eng::Dictionary()}};
    // moon has no blueprint, and cat is listed under both tables. The object words come to two,
    // cat and star, which is the number the count message must show.
    const eng::Dictionary words{{"object_words", eng::Dictionary{{"animals", eng::Array{"cat"}}, {"moon", eng::Array{"star"}}}},
                                {"theme_words", eng::Dictionary{{"animals", eng::Array{"cat"}}}}};
    const std::vector<std::string> word_problems = game::lessons::word_semantics_problems(words, blueprints);
    EXPECT_TRUE(mentions(word_problems, "scene key moon has no blueprint"));
    EXPECT_TRUE(mentions(word_problems, "the word cat stands twice"));
    EXPECT_TRUE(mentions(word_problems, "object_words holds 2 words, not 91"));
    EXPECT_TRUE(mentions(word_problems, "visual_term_checks: not 12 checks"));

    // Just one row of one table is given. A row that is absent, like simple_birds, is reported as
    // a scene without a blueprint, and so is simple_animals under lesson_records, although the
    // animals blueprint exists.
    const eng::Dictionary worlds{
        {"engine_rows", eng::Dictionary{{"simple_animals", eng::Dictionary{{"scene", "animals"}, {gk::sentence, "Hi"}}}}}};
    const std::vector<std::string> world_problems = game::lessons::simple_world_problems(worlds, blueprints);
    EXPECT_TRUE(mentions(world_problems, "engine_rows simple_animals: sentence not ready"));
    EXPECT_TRUE(mentions(world_problems, "engine_rows simple_birds: scene has no blueprint"));
    EXPECT_TRUE(mentions(world_problems, "lesson_records simple_animals: scene has no blueprint"));
}

}  // namespace
}  // namespace lessons_test
