// Word to scene key, and scene key to style id.
#include <gtest/gtest.h>

#include "engine/core/variant.h"
#include "game/lessons/word_semantics.h"

namespace lessons_test {
namespace {

using game::lessons::canonical_word_key;
using game::lessons::semantic_scene_for_word;
using game::lessons::semantic_style_for_scene;

// Runs the word to scene key lookup and the scene key to style lookup over tables of inputs and
// expected results. A word with a scene of its own keeps it whatever the visual tags say, as the
// Apple and Help rows show, and the tags decide for a word without one, as the Lamp rows show.
// Words are matched after trimming and lowercasing, while a scene key must match its spelling
// exactly to find a style.
TEST(WordSemanticsTest, WordsFindTheirSceneKeys) {
    const eng::Variant none;
    const struct {
        const char* word;
        // Tags may come as packed strings, as an array or as one plain string. In the row with
        // bird and animal, bird stands first, yet the scene is animals, so the first tag listed
        // does not simply win.
        eng::Variant visual;
        const char* scene;
    } cases[] = {
        {"Giraffe", none, "animals"},
        {"  ZEBRA ", none, "animals"},
        {"Kiwi", none, "apple"},
        {"Smile", none, "kindness"},
        {"Explore", none, "health"},
        {"xtra", none, "health"},  // looked up as "extra"
        {"Umbrella", none, "umbrella"},
        {"Quick fox", none, "quick_fox"},  // the fallback key is not looked up again
        {"quick_fox", none, "animals"},
        {"Quick fox", eng::PackedStringArray{"Quick fox", "animal"}, "animals"},
        {"", none, ""},
        {"", eng::PackedStringArray{"river"}, "water"},
        {"Xylophone", none, "general_fun"},
        {"X-ray", none, "general_fun"},
        {"Xerus", none, "animals"},
        {"Xenops", none, "birds"},
        {"Xmas", none, "general_fun"},
        {"xmas_tree", none, "tree"},
        {"x-ray_room", none, "doctor"},
        {"xit", none, "exit"},
        {"Apple", eng::PackedStringArray{"music"}, "apple"},
        {"Help", eng::PackedStringArray{"bird"}, "kindness"},
        {"Lamp", eng::PackedStringArray{"street"}, "tree"},
        {"Lamp", eng::PackedStringArray{"safety"}, "car"},
        {"Lamp", eng::PackedStringArray{"learning"}, "book"},
        {"Lamp", eng::PackedStringArray{"homework"}, "family"},
        {"Lamp", eng::PackedStringArray{"kind", "garden"}, "tree"},
        {"Lamp", eng::PackedStringArray{"bird", "animal"}, "animals"},
        {"Lamp", eng::Array{"Wildlife park"}, "animals"},
        {"Lamp", eng::Variant("a toy box"), "general_fun"},
    };
    for (const auto& c : cases) {
        // The quotes keep the empty word visible in a failure message.
        EXPECT_EQ(semantic_scene_for_word(c.word, c.visual), c.scene) << "'" << c.word << "'";
    }
}

TEST(WordSemanticsTest, CanonicalKeysReadALeadingXAsEx) {
    EXPECT_EQ(canonical_word_key(" Xtra "), "extra");
    // A lone x has nothing after it to read, so no e is put in front.
    EXPECT_EQ(canonical_word_key("x"), "x");
    // A word that already starts with ex must not gain a second e.
    EXPECT_EQ(canonical_word_key("Exit"), "exit");
}

// Keys without a style row fall to bright_kids_storybook, the empty key included. Neither case nor
// spaces are forgiven here: "forest" finds its style, "Forest" and " forest" get the default.
TEST(WordSemanticsTest, SceneKeysFindTheirStylesExactly) {
    const struct {
        const char* scene;
        const char* style;
    } cases[] = {
        {"apple", "healthy_happy_home"},     {"vegetables", "healthy_happy_home"},
        {"question", "library_learning_scene"}, {"family", "kindness_school_scene"},
        {"car", "safe_choice_story"},        {"coin", "coin_learning_world"},
        {"forest", "nature_learning_world"}, {"farmer", "farm_learning_scene"},
        {"zen", "magic_learning_world"},     {"Forest", "bright_kids_storybook"},
        {" forest", "bright_kids_storybook"}, {"animals", "bright_kids_storybook"},
        {"historic_buildings", "bright_kids_storybook"}, {"psychology_teen", "bright_kids_storybook"},
        {"", "bright_kids_storybook"},
    };
    for (const auto& c : cases) EXPECT_EQ(semantic_style_for_scene(c.scene), c.style) << "'" << c.scene << "'";
}

}  // namespace
}  // namespace lessons_test
