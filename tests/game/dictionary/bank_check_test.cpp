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
    // Problems are gathered in record order instead of stopping at the first, so one run shows
    // everything that needs mending. An empty list means no rule was broken.
    std::vector<std::string> problems;
    const eng::Variant entries = bank.is_dictionary() ? bank.as_dictionary().get("entries") : eng::Variant();
    // A null bank, one without entries and one with an empty array all end here. The level-4 check
    // compares its first problem with this exact text to know that there is nothing to walk, so
    // the two strings must change together.
    if (!entries.is_array() || entries.as_array().empty()) return {"no entries array"};
    std::set<std::string> seen;
    for (const eng::Variant& value : entries.as_array()) {
        const eng::Dictionary record = value.as_dictionary();
        // A word must already be written in the form word_key gives it. "Dog" is not, so it is
        // reported and its record goes no further: its empty translations add no second problem,
        // and it is not remembered as seen.
        const std::string key = word_key(text_value(record.get("word")));
        if (key.empty() || key != text_value(record.get("word"))) {
            problems.push_back("word is not a word key: " + text_value(record.get("word")));
            continue;
        }
        // A repeat is reported but its cells are still checked, so one record can add several
        // problems. The repeat comes before the cell problems, an order the expected lists in the
        // tests rely on.
        if (!seen.insert(key).second) problems.push_back("listed twice: " + key);
        add_translation_cell_problems(key, record, problems);
    }
    return problems;
}

// A file that cannot be read gives a null Variant, which bank_problems reports as having no
// entries array. Parser errors are not passed on either; the primary bank's own test parses for
// itself to show them.
eng::Variant packaged_bank(const std::string& relative) {
    const auto text = eng::files::read_text(eng::files::content_path(relative));
    if (!text) return {};
    return eng::json_parse(*text).value;
}

constexpr const char* kPrimaryBank = "data/dictionary/quillbrook_full_merged_13lang_comprehensive.json";
constexpr const char* kLevel4Bank = "data/dictionary/quillbrook_level4_300_real_13lang_complement_batch01.json";

// The type is checked before the value, so a missing flag or one written as text, such as "true",
// does not excuse a record from its translations.
bool is_flagged(const eng::Dictionary& record) {
    return record.get("needs_translation_review").is_bool() && record.get("needs_translation_review").to_bool();
}

// Problems of the level-4 complement: on top of the word rules of every bank,
// a record brings its English meaning and example, the example in all 13
// languages (or the review flag), a level, a CEFR band, a word type and its
// related words, and is no word of the primary bank.
std::vector<std::string> level4_problems(const eng::Variant& bank, const std::set<std::string>& primary_words) {
    std::vector<std::string> problems = bank_problems(bank);
    // Only the missing array ends the check early, because the loop below needs entries to walk.
    // Any other problem stays in the list and the level-4 rules are added behind it.
    if (!problems.empty() && problems.front() == "no entries array") return problems;
    for (const eng::Variant& value : bank.as_dictionary().get("entries").as_array()) {
        const eng::Dictionary record = value.as_dictionary();
        const std::string word = text_value(record.get("word"));
        if (primary_words.count(word)) problems.push_back(word + " is in the primary bank already");
        // Trimming first makes a field of nothing but spaces count as missing, the same as one
        // that is absent.
        for (const char* field : {"meaning_en", "example_en", "cefr", "word_type"})
            if (eng::trim(text_value(record.get(field))).empty()) problems.push_back(word + " lacks " + field);
        if (!record.get("level").is_int()) problems.push_back(word + " lacks a whole-number level");
        if (!record.get("related_words").is_array() || record.get("related_words").as_array().empty())
            problems.push_back(word + " lacks related words");
        const eng::Dictionary sentences = record.get("sentence_translations").as_dictionary();
        // The two texts must be equal to the letter. When both are absent they are equal as well,
        // so a record without an example is reported once, by the field check above, and not again
        // here.
        if (text_value(sentences.get("en")) != text_value(record.get("example_en")))
            problems.push_back(word + ": the English sentence is not the example");
        std::vector<std::string> missing;
        // Codes are collected in the order of kLanguageCodes, which fixes the order in the
        // message. An example with only en and fr lists the other eleven, from fa to ko, in a
        // single problem.
        for (const std::string_view code : kLanguageCodes)
            if (eng::trim(text_value(sentences.get(code))).empty()) missing.emplace_back(code);
        if (!missing.empty() && !is_flagged(record))
            problems.push_back(word + "'s example lacks " + eng::join(missing, ",") + " without the review flag");
        // Exactly one of the two marks must be set. Equal values mean both or neither: a flagged
        // record that also claims to be verified is reported, and so is one with no mark at all.
        if (is_flagged(record) == record.get("verified_translation").to_bool())
            problems.push_back(word + " is both flagged and verified, or neither");
    }
    return problems;
}

std::set<std::string> words_of(const eng::Variant& bank) {
    std::set<std::string> words;
    for (const eng::Variant& value : bank.as_dictionary().get("entries").as_array())
        words.insert(text_value(value.as_dictionary().get("word")));
    return words;
}

TEST(BankCheck, FindsMissingLanguagesAndRepeats) {
    // Four records, one problem each: the first cat has two of its thirteen languages and no flag;
    // the second is excused from that by its flag but repeats the word; Dog is not a key; and owl,
    // though flagged, has a cell for a language that does not exist.
    const eng::Variant bad = eng::json_parse(R"({"entries":[
        {"word":"cat","translations":{"en":"cat","fr":"chat"}},
        {"word":"cat","needs_translation_review":true,"translations":{"en":"cat"}},
        {"word":"Dog","translations":{}}, {"word":"owl","needs_translation_review":true,"translations":{"xx":"?"}}]})").value;
    const std::vector<std::string> problems = bank_problems(bad);
    // The count is asserted before the list is indexed, and it also shows that no record raised a
    // problem beyond its own.
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems[0], "cat lacks fa,ar,es,de,tr,ru,uk,zh,ja,hi,ko without the review flag");
    EXPECT_EQ(problems[1], "listed twice: cat");
    EXPECT_EQ(problems[2], "word is not a word key: Dog");
    EXPECT_EQ(problems[3], "owl has a cell for an unknown language xx");
}

TEST(BankCheck, PackagedPrimaryBankIsComplete) {
    const std::string path = eng::files::content_path(kPrimaryBank);
    const auto text = eng::files::read_text(path);
    // Reading and parsing are asserted separately here, so a missing file shows its path and a
    // malformed one shows the parser's message.
    ASSERT_TRUE(text) << path;
    const eng::JsonParseResult parsed = eng::json_parse(*text);
    ASSERT_TRUE(parsed.ok) << parsed.error_message;
    const std::vector<std::string> problems = bank_problems(parsed.value);
    EXPECT_TRUE(problems.empty()) << eng::join(problems, "\n");
    // A lower limit, so the bank may grow without touching this test but may not lose words
    // unnoticed.
    EXPECT_GE(parsed.value.as_dictionary().get("entries").as_array().size(), 1704u);
    // The engine reads every record of it as a word.
    EXPECT_EQ(walk_bank(parsed.value).size(), parsed.value.as_dictionary().get("entries").as_array().size());
}

TEST(BankCheck, Level4CheckFindsIncompleteRecords) {
    // Apple is complete but for its example's languages, so it raises just two problems, one of
    // them from the primary word passed in. Owl is flagged, which excuses its missing languages,
    // and fails the fields that no flag excuses.
    const eng::Variant bad = eng::json_parse(R"({"entries":[
        {"word":"apple","verified_translation":true,"meaning_en":"a fruit","example_en":"I eat an apple.","level":4,
         "cefr":"B1","word_type":"noun","related_words":["fruit"],"translations":{"en":"apple","fa":"سیب","ar":"تفاحة",
         "fr":"pomme","es":"manzana","de":"Apfel","tr":"elma","ru":"яблоко","uk":"яблуко","zh":"苹果","ja":"りんご",
         "hi":"सेब","ko":"사과"},"sentence_translations":{"en":"I eat an apple.","fr":"Je mange une pomme."}},
        {"word":"owl","needs_translation_review":true,"verified_translation":true,"translations":{"en":"owl"}}]})").value;
    const std::vector<std::string> problems = level4_problems(bad, {"apple"});
    const std::vector<std::string> expected = {
        "apple is in the primary bank already",
        "apple's example lacks fa,ar,es,de,tr,ru,uk,zh,ja,hi,ko without the review flag",
        "owl lacks meaning_en", "owl lacks example_en", "owl lacks cefr", "owl lacks word_type",
        "owl lacks a whole-number level", "owl lacks related words", "owl is both flagged and verified, or neither"};
    // The whole list is compared, order included, so moving a check within level4_problems changes
    // the expected list as well.
    EXPECT_EQ(problems, expected);
}

TEST(BankCheck, PackagedLevel4BankIsCompleteAndTheEngineImportsItsCheckedRecords) {
    const eng::Variant primary = packaged_bank(kPrimaryBank);
    const eng::Variant level4 = packaged_bank(kLevel4Bank);
    ASSERT_TRUE(level4.is_dictionary());
    const std::vector<std::string> problems = level4_problems(level4, words_of(primary));
    EXPECT_TRUE(problems.empty()) << eng::join(problems, "\n");
    const eng::Array& records = level4.as_dictionary().get("entries").as_array();
    EXPECT_EQ(records.size(), 300u);

    // Every checked record is imported; a flagged one waits for its review.
    GlobalVisualDictionaryEngine engine;
    // The engine adds to the same counts on each call, so one object serves the whole loop and
    // holds the totals at the end.
    GlobalVisualDictionaryEngine::Level4Import counts;
    std::size_t flagged = 0;
    for (const eng::Variant& record : records) {
        engine.import_level4_record(record, counts);
        flagged += is_flagged(record.as_dictionary()) ? 1 : 0;
    }
    // Imported and skipped must split the records exactly by their flag: with 12 flagged out of
    // 300, 288 are imported and 12 skipped.
    EXPECT_EQ(std::size_t(counts.imported), records.size() - flagged);
    EXPECT_EQ(std::size_t(counts.skipped), flagged);
    // With 300 records the limit is 30, so at most 29 may still wait for review.
    EXPECT_LT(flagged, records.size() / 10);
}

TEST(BankCheck, TheEngineServesThePackagedBanks) {
    // Loaded banks are shared across the process, so the share is emptied first to make this
    // engine load them itself, and again at the end so later tests do not start with them.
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
            // The pause lets real time pass for the worker thread, since the loop's game time can
            // run far ahead of the clock.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return engine->warmup_finished();
        },
        600.0));
    // A finished warm-up does not by itself say that a bank was loaded, so each bank's own flag is
    // checked before words are asked of it.
    EXPECT_TRUE(engine->primary_loaded());
    // The typed search's index takes in the banks over the next frames, a
    // couple of milliseconds of real time each: many more under a sanitizer.
    ASSERT_TRUE(loop.run_until([engine] { return engine->reverse_index_ready(); }, 60.0));
    EXPECT_EQ(engine->lookup_visual_word("cat", "ko").get("localized_meaning"), eng::Variant("고양이"));
    // A typed German word has to lead back to its English entry, which is the search the index
    // wait above is for; the lookups by English word and language do not go through that
    // direction.
    EXPECT_EQ(engine->lookup_user_entered_word_13lang_aaa("Ameise").get("word"), eng::Variant("ant"));
    EXPECT_TRUE(engine->level4_loaded());
    EXPECT_EQ(engine->lookup_visual_word("adventure", "fr").get("localized_meaning"), eng::Variant("aventure"));
    EXPECT_EQ(engine->lookup_user_entered_word_13lang_aaa("Abenteuer").get("word"), eng::Variant("adventure"));
    const eng::Dictionary g = engine->get_daily_phrase_for_learning_letter_aaa("G", 1, 0, "fa");
    EXPECT_EQ(g.get("localized_sentence"), eng::Variant("صبح بخیر!"));
    EXPECT_EQ(engine->get_daily_phrase_after_13_free_aaa(1).get("id"), eng::Variant("daily_g_good_morning"));
    // The engine leaves the tree before it is freed, so the root never holds a child that no
    // longer exists, and the share is reset only after its last user here is gone.
    tree.get_root()->remove_child(engine);
    engine->free();
    GlobalVisualDictionaryEngine::reset_process_share();
}

}  // namespace
}  // namespace dictionary_test
