// The packaged kids A to Z dictionary: the engine takes every one of its
// words, with the file's own translations, under the lesson bank's word keys.
#include <gtest/gtest.h>

#include "game/dictionary/visual_dictionary_engine.h"

namespace dictionary_test {
namespace {

using game::dictionary::GlobalVisualDictionaryEngine;

TEST(KidsAzBank, TheEngineTakesEveryLessonWordWithItsTranslations) {
    GlobalVisualDictionaryEngine::reset_process_share();
    GlobalVisualDictionaryEngine engine;
    engine.build_kids_visual_seed();
    engine.load_kids_language_az_520_dictionary();
    EXPECT_TRUE(engine.kids_loaded());
    const struct {
        const char* key;
        const char* locale;
        const char* text;
    } cases[] = {{"xylophone", "ko", "실로폰"}, {"icecream", "fr", "glace"}, {"umbrella", "fr", "parapluie"},
                 {"bear", "ar", "دب"}, {"zebra", "fa", "گورخر"}};
    for (const auto& c : cases) EXPECT_EQ(engine.seed_translation(c.key, c.locale), c.text) << c.key;
    GlobalVisualDictionaryEngine::reset_process_share();
}

}  // namespace
}  // namespace dictionary_test
