// Checks the packaged dictionary banks: every word has all 13 languages or
// carries the review flag, and no word is listed twice.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "game/dictionary/bank_format.h"
#include "game/dictionary/visual_dictionary_engine.h"
#include "game/dictionary/word_keys.h"
#include "tests/game/dictionary/translation_cells_check.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include <chrono>
#include <thread>

namespace dictionary_test {
namespace {

using namespace game::dictionary;

// Problems of one bank of records ("entries" array of word, translations).
std::vector<std::string> bank_problems(const eng::Variant& bank) {
    std::vector<std::string> problems;
    const eng::Variant entries = bank.is_dictionary() ? bank.as_dictionary().get("entries") : eng::Variant();
    if (!entries.is_array() || entries.as_array().empty()) return {"no entries array"};
    std::set<std::string> seen;
    for (const eng::Variant& value : entries.as_array()) {
        const eng::Dictionary record = value.as_dictionary();
        const std::string key = word_key(text_value(record.get("word")));
        if (key.empty() || key != text_value(record.get("word"))) {
            problems.push_back("word is not a word key: " + text_value(record.get("word")));
            continue;
        }
        if (!seen.insert(key).second) problems.push_back("listed twice: " + key);
        add_translation_cell_problems(key, record, problems);
    }
    return problems;
}

TEST(BankCheck, FindsMissingLanguagesAndRepeats) {
    const eng::Variant bad = eng::json_parse(R"({"entries":[
        {"word":"cat","translations":{"en":"cat","fr":"chat"}},
        {"word":"cat","needs_translation_review":true,"translations":{"en":"cat"}},
        {"word":"Dog","translations":{}}, {"word":"owl","needs_translation_review":true,"translations":{"xx":"?"}}]})").value;
    const std::vector<std::string> problems = bank_problems(bad);
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems[0], "cat lacks fa,ar,es,de,tr,ru,uk,zh,ja,hi,ko without the review flag");
    EXPECT_EQ(problems[1], "listed twice: cat");
    EXPECT_EQ(problems[2], "word is not a word key: Dog");
    EXPECT_EQ(problems[3], "owl has a cell for an unknown language xx");
}

TEST(BankCheck, PackagedPrimaryBankIsComplete) {
    const std::string path = eng::files::content_path("data/dictionary/quillbrook_full_merged_13lang_comprehensive.json");
    const auto text = eng::files::read_text(path);
    ASSERT_TRUE(text) << path;
    const eng::JsonParseResult parsed = eng::json_parse(*text);
    ASSERT_TRUE(parsed.ok) << parsed.error_message;
    const std::vector<std::string> problems = bank_problems(parsed.value);
    EXPECT_TRUE(problems.empty()) << eng::join(problems, "\n");
    // The engine reads every record of it as a word.
    EXPECT_EQ(walk_bank(parsed.value).size(), parsed.value.as_dictionary().get("entries").as_array().size());
}

TEST(BankCheck, TheEngineServesThePackagedBanks) {
    GlobalVisualDictionaryEngine::reset_process_share();
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    auto* engine = new GlobalVisualDictionaryEngine();
    tree.get_root()->add_child(engine);
    engine->warmup();
    // The worker parses in real time, slower under a sanitizer: wait up to
    // 600 s of game time, at 1 ms of real time a frame.
    ASSERT_TRUE(loop.run_until(
        [engine] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return engine->warmup_finished();
        },
        600.0));
    EXPECT_TRUE(engine->primary_loaded());
    EXPECT_EQ(engine->lookup_visual_word("cat", "ko").get("localized_meaning"), eng::Variant("고양이"));
    EXPECT_EQ(engine->lookup_user_entered_word_13lang_aaa("Ameise").get("word"), eng::Variant("ant"));
    const eng::Dictionary g = engine->get_daily_phrase_for_learning_letter_aaa("G", 1, 0, "fa");
    EXPECT_EQ(g.get("localized_sentence"), eng::Variant("صبح بخیر!"));
    EXPECT_EQ(engine->get_daily_phrase_after_13_free_aaa(1).get("id"), eng::Variant("daily_g_good_morning"));
    tree.get_root()->remove_child(engine);
    engine->free();
    GlobalVisualDictionaryEngine::reset_process_share();
}

}  // namespace
}  // namespace dictionary_test
