// Checks the packaged dictionary banks: every word has all 13 languages or
// carries the review flag, and no word is listed twice.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "game/dictionary/bank_format.h"
#include "game/dictionary/dictionary_languages.h"
#include "game/dictionary/word_keys.h"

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
        const eng::Dictionary translations = record.get("translations").as_dictionary();
        const bool flagged = record.get("needs_translation_review").is_bool() && record.get("needs_translation_review").to_bool();
        std::vector<std::string> missing;
        for (const std::string_view code : kLanguageCodes)
            if (eng::trim(text_value(translations.get(code))).empty()) missing.emplace_back(code);
        if (!missing.empty() && !flagged) problems.push_back(key + " lacks " + eng::join(missing, ",") + " without the review flag");
        for (const auto& [code, text] : translations)
            if (!is_dictionary_language(code)) problems.push_back(key + " has a cell for an unknown language " + code);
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

}  // namespace
}  // namespace dictionary_test
