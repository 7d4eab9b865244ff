// The packaged kids A to Z dictionary: the engine takes every one of its
// words, with the file's own translations, under the lesson bank's word keys.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/json_file.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "game/dictionary/bank_format.h"
#include "game/dictionary/bank_reads.h"
#include "game/dictionary/visual_dictionary_engine.h"
#include "tests/support/temp_user_folder.h"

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

// A bank file that is there but damaged is named in the log.
TEST(KidsAzBank, ADamagedBankIsNamedInTheLog) {
    TempUserFolder folder;
    ASSERT_TRUE(eng::files::write_text_atomic(folder.file("kids_bank.json"), R"({"entries": [{"word": "apple")"));
    GlobalVisualDictionaryEngine::reset_process_share();
    GlobalVisualDictionaryEngine engine;
    engine.settings.kids_language_az_520_json_path = "user://kids_bank.json";
    eng::log::Capture capture;
    engine.load_kids_language_az_520_dictionary();
    EXPECT_FALSE(engine.kids_loaded());
    bool named = false;
    for (const std::string& line : capture.errors()) named = named || line.find(folder.file("kids_bank.json")) != std::string::npos;
    EXPECT_TRUE(named);
    GlobalVisualDictionaryEngine::reset_process_share();
}

// The warm-up parses its banks on a worker ahead of their turn: what it reads
// then is the bank as read at once, and a damaged one is still named.
TEST(KidsAzBank, ABankParsedAheadReadsAsOneReadAtOnce) {
    const std::string path = game::dictionary::resolve_json_path(GlobalVisualDictionaryEngine().settings.kids_language_az_520_json_path);
    ASSERT_FALSE(path.empty());
    const std::optional<eng::Variant> direct = eng::read_packaged_json(path, "test");
    ASSERT_TRUE(direct && direct->is_dictionary());
    ASSERT_TRUE(game::dictionary::parse_bank_ahead(path));
    const std::optional<eng::Variant> ahead = game::dictionary::read_bank(path);
    ASSERT_TRUE(ahead && ahead->is_dictionary());
    EXPECT_EQ(ahead->as_dictionary(), direct->as_dictionary());

    TempUserFolder folder;
    ASSERT_TRUE(eng::files::write_text_atomic(folder.file("kids_bank.json"), R"({"entries": [{"word": "apple")"));
    const std::string damaged = game::dictionary::resolve_json_path("user://kids_bank.json");
    eng::log::Capture capture;
    game::dictionary::parse_bank_ahead(damaged);
    EXPECT_FALSE(game::dictionary::read_bank(damaged).has_value());
    bool named = false;
    for (const std::string& line : capture.errors()) named = named || line.find(folder.file("kids_bank.json")) != std::string::npos;
    EXPECT_TRUE(named);
}

// A bank emptied to [] or {} (or a bare value) is valid JSON but no bank:
// each reader of the engine names the file in the error log.
TEST(KidsAzBank, AnEmptiedBankIsNamedInTheLogByEveryReader) {
    using Reader = std::function<void(GlobalVisualDictionaryEngine&)>;
    const std::pair<const char*, Reader> readers[] = {
        {"kids A to Z",
         [](GlobalVisualDictionaryEngine& e) {
             e.settings.kids_language_az_520_json_path = "user://bank.json";
             e.load_kids_language_az_520_dictionary();
         }},
        {"parsed ahead",
         [](GlobalVisualDictionaryEngine&) {
             const std::string path = game::dictionary::resolve_json_path("user://bank.json");
             game::dictionary::parse_bank_ahead(path);
             game::dictionary::read_bank(path);
         }},
        {"secondary bank", [](GlobalVisualDictionaryEngine& e) { e.merge_localized_path("user://bank.json", "test"); }},
        {"primary bank",
         [](GlobalVisualDictionaryEngine& e) {
             e.settings.dictionary_full_comprehensive_json_path = "user://bank.json";
             e.load_primary_comprehensive_bank_sync();
         }},
    };
    for (const char* emptied : {"[]", "{}", " 7 ", "null"}) {
        for (const auto& [name, read] : readers) {
            SCOPED_TRACE(std::string(name) + " of " + emptied);
            TempUserFolder folder;
            ASSERT_TRUE(eng::files::write_text_atomic(folder.file("bank.json"), emptied));
            GlobalVisualDictionaryEngine::reset_process_share();
            GlobalVisualDictionaryEngine engine;
            eng::log::Capture capture;
            read(engine);
            int named = 0;
            for (const std::string& line : capture.errors()) {
                named += line.find("holds no entries: " + folder.file("bank.json")) != std::string::npos;
            }
            EXPECT_GE(named, 1);
            GlobalVisualDictionaryEngine::reset_process_share();
        }
    }
}

}  // namespace
}  // namespace dictionary_test
