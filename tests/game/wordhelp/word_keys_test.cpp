// The controller's word keys, base keys, built-in meanings and examples, the
// constant word tables and the bank loaders with their merge rule.
#include <gtest/gtest.h>

#include "engine/core/json.h"
#include "engine/os/files.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/wordhelp/builtin_word_tables.h"
#include "game/wordhelp/dictionary_bank_loaders.h"
#include "game/wordhelp/word_key_rules.h"
#include "tests/support/temp_user_folder.h"

using namespace game::wordhelp;

namespace {

// Limits "known" to the built-in tables, so the results do not depend on any loaded bank.
bool known_by_tables(const std::string& key) { return builtin_tables_know(key); }

}  // namespace

TEST(WordKeys, NormaliseKeepsOnlyLatinLettersApostropheAndHyphen) {
    // Letters outside a to z are dropped, not converted: "Café" loses its last letter and a
    // Persian word becomes empty. Spaces vanish too, so "ice cream" gives "icecream", unlike the
    // audio key "ice_cream". Two misspellings of "exercise" are mapped to the right word.
    const std::pair<const char*, const char*> cases[] = {
        {"  Apple\n", "apple"},   {"ice cream", "icecream"}, {"don't", "don't"},   {"co-op", "co-op"},
        {"Café", "caf"},          {"سیب", ""},               {"Excercise", "exercise"}, {"xercise", "exercise"},
        {"Hello World!", "helloworld"}, {"R2D2", "rd"},
    };
    for (const auto& [raw, key] : cases) EXPECT_EQ(normalize_dictionary_word(raw), key) << raw;
}

TEST(WordKeys, BaseKeyOnlyReturnsKnownWords) {
    // The endings show the limits of stemming: "children" is irregular, "families" turns "ies"
    // into "y", while "as" and "sing" must not be cut down to "a" or "s". Case is folded first, so
    // "Communities" gives "community".
    const std::pair<const char*, const char*> cases[] = {
        {"children", "child"}, {"families", "family"}, {"plants", "plants"}, {"tomatoes", "tomatoes"},
        {"as", "as"},          {"sing", "sing"},       {"Communities", "community"}, {"learnings", "learning"},
        {"", ""},
    };
    for (const auto& [raw, base] : cases) EXPECT_EQ(dictionary_lookup_base_key(raw, known_by_tables), base) << raw;
    // A stem counts only when some table knows it.
    const auto knows_story = [](const std::string& key) { return key == "story"; };
    // "stories" loses "ies" and gains "y"; the result is accepted because the predicate knows
    // "story".
    EXPECT_EQ(dictionary_lookup_base_key("stories", knows_story), "story");
    // The same word comes back whole when no table knows its stem, so a caller gets a usable key
    // either way.
    EXPECT_EQ(dictionary_lookup_base_key("stories", known_by_tables), "stories");
    // "ing" tries the stem, then the stem with "e".
    const auto knows_make = [](const std::string& key) { return key == "make"; };
    // The stem "mak" is unknown to the predicate, so "make" is tried next and accepted.
    EXPECT_EQ(dictionary_lookup_base_key("making", knows_make), "make");
}

TEST(WordKeys, BuiltInMeaningExampleAndIdiom) {
    EXPECT_EQ(fallback_dictionary_meaning("new"), "not seen, used, or learned before");
    EXPECT_EQ(fallback_dictionary_meaning("an"), "an article used before a noun to mean one or any one");
    // A word without a meaning of its own gets this general sentence, so the answer is not empty.
    EXPECT_EQ(fallback_dictionary_meaning("banana"), "a useful English word that appears in this lesson");
    // The word is trimmed and lower-cased before it goes into the sentence pattern.
    EXPECT_EQ(first_dictionary_example("Zebra "), "I practise the word 'zebra' in a clear English sentence.");
    EXPECT_EQ(first_dictionary_example("learning"), "Learning every day builds confidence.");
    EXPECT_EQ(first_dictionary_example("apple"), "I eat an apple for healthy energy.");
    EXPECT_EQ(idiom_dictionary_example("safety"), "Canadian idiom: I look before I leap when I make a quick choice.");
    EXPECT_EQ(idiom_dictionary_example("zebra"), "Canadian idiom: I stay on track when I practise 'zebra'.");
    // The pattern must cope with a word that has no first letter: an empty word and one starting
    // with a hyphen both get this sentence, while "zebra" gets another.
    EXPECT_EQ(idiom_dictionary_example(""), "Canadian idiom: I keep the ball rolling when I practise ''.");
    EXPECT_EQ(idiom_dictionary_example("-ish"), "Canadian idiom: I keep the ball rolling when I practise '-ish'.");
}

TEST(BuiltInTables, RowsAndPrecedenceData) {
    EXPECT_EQ(hard_translation_row("k").get("zh").as_string(), "字母K");
    EXPECT_EQ(hard_translation_row("k").get("en").as_string(), "K");
    EXPECT_EQ(hard_translation_row("exercise").size(), 13u);
    const eng::Dictionary apple = localized_meaning_row("apple");
    EXPECT_EQ(apple.get("fa").as_string(), "سیب");
    EXPECT_FALSE(apple.has("hi"));  // uk, hi and ko fall back to English
    // Three of the thirteen languages are absent from this row, which leaves ten.
    EXPECT_EQ(apple.size(), 10u);
    // The two tables disagree about this word, so the order in which a caller asks them changes
    // the answer.
    EXPECT_NE(localized_meaning_row("care").get("fa"), hard_translation_row("care").get("fa"));
    EXPECT_EQ(english_synonym_hint("me"), "myself, the speaker");
    EXPECT_TRUE(hard_translation_row("me").empty());
    // "me" has a synonym hint but no translation row. A base key check that relies on these tables
    // therefore treats it as unknown.
    EXPECT_FALSE(builtin_tables_know("me"));  // the synonyms do not make a word known
    const eng::Dictionary entry = dictionary_entry_row("apple");
    EXPECT_EQ(entry.get("english_meaning").as_string(), "a round fruit that grows on trees and is good to eat");
    EXPECT_EQ(entry.get("example").as_string(), "This apple is red.");
    eng::Dictionary copy = dictionary_entry_row("apple");
    // Changing a returned row must not reach the table: the next request for "apple" has to come
    // back without "example_2".
    copy.set("example_2", "More.");
    EXPECT_FALSE(dictionary_entry_row("apple").has("example_2"));
}

class BankLoaders : public ::testing::Test {
protected:
    TempSettingFolder content{"QBK_CONTENT_ROOT"};
    std::vector<std::string> lines;
    // The loaders report problems through this callback, and the tests compare the collected
    // lines, in order.
    BankReport report = [this](const std::string& line) { lines.push_back(line); };

    void write(const std::string& relative, const std::string& text) {
        ASSERT_TRUE(eng::files::write_text_atomic(content.file(relative), text));
    }
};

TEST_F(BankLoaders, ThirteenLanguageBankShapesAndCleaning) {
    // Entries may sit below "meta" and take two shapes: "x" names its word in a field and nests
    // its translations, while "Sun" is itself the key and lists languages directly. The number
    // under "bad" is no entry and is skipped.
    write("data/dictionary/a.json", R"({"meta": {"entries": {"x": {"word": "Trees", "translations": {"fa": " درخت "}},
                                                            "Sun": {"fr": "soleil", "xx": "?"}, "bad": 3}}})");
    const eng::Dictionary bank = load_dictionary_any_13lang_json("data/dictionary/a.json", report);
    ASSERT_EQ(bank.size(), 2u);
    // The key comes from the "word" field, not from "x". The Persian text is trimmed, and "en" is
    // filled in with the key.
    EXPECT_EQ(bank.get("trees").as_dictionary(), (eng::Dictionary{{"fa", "درخت"}, {"en", "trees"}}));
    // "xx" is not one of the languages, so its value is dropped.
    EXPECT_EQ(bank.get("sun").as_dictionary(), (eng::Dictionary{{"fr", "soleil"}, {"en", "sun"}}));
    EXPECT_TRUE(load_dictionary_any_13lang_json("data/dictionary/none.json", report).empty());
    // An array is valid JSON but not the object a bank needs, so it is reported as invalid and
    // yields an empty bank.
    write("data/dictionary/broken.json", "[1, 2]");
    EXPECT_TRUE(load_dictionary_any_13lang_json("data/dictionary/broken.json", report).empty());
    // Comparing the whole list also proves that the good file above reported nothing.
    EXPECT_EQ(lines, (std::vector<std::string>{"missing dictionary source -> data/dictionary/none.json",
                                               "invalid dictionary source -> data/dictionary/broken.json"}));
}

TEST_F(BankLoaders, MergeReplacesOnlyWithRealTranslations) {
    eng::Dictionary table{{"apple", eng::Dictionary{{"en", "apple"}, {"es", "manzana"}}}};
    // A real bank replaces Spanish, except by the English word itself.
    EXPECT_EQ(merge_dictionary_localized_source(
                  table, eng::Dictionary{{"Apple", eng::Dictionary{{"es", "poma"}, {"fr", "pomme"}}}}),
              1);
    // The bank wrote "Apple", yet its Spanish landed in the existing "apple" row, because keys are
    // normalised before merging.
    EXPECT_EQ(table.get("apple").as_dictionary().get("es").as_string(), "poma");
    // "pomme" makes this a real bank, but its Spanish is only the English word, so "poma" stays.
    merge_dictionary_localized_source(table, eng::Dictionary{{"apple", eng::Dictionary{{"es", "apple"}, {"fr", "pomme"}}}});
    EXPECT_EQ(table.get("apple").as_dictionary().get("es").as_string(), "poma");
    // A bank whose values are all the English word only fills empty languages.
    merge_dictionary_localized_source(table, eng::Dictionary{{"apple", eng::Dictionary{{"es", "apple"}, {"de", "apple"}}}});
    EXPECT_EQ(table.get("apple").as_dictionary().get("es").as_string(), "poma");
    // German was still empty, so even the English word may fill it; Spanish had a value and was
    // left alone.
    EXPECT_EQ(table.get("apple").as_dictionary().get("de").as_string(), "apple");
}

TEST_F(BankLoaders, EntriesDefaultsAndFindingBanksByName) {
    write("data/dictionary/English Entries.JSON", R"({"Sun": {"simple": "a star"}, "x": {}, "": {"full": "y"}})");
    write("data/dictionary/quillbrook_dictionary_final_merged_13lang_v3_full.json", "{}");
    // File names are compared without regard to case or spaces, and the path returned is the one
    // on disk, not the one asked for.
    EXPECT_EQ(dictionary_find_existing_json_path("data/dictionary/englishentries.json", "data/dictionary/"),
              "data/dictionary/English Entries.JSON");
    // The "min" bank does not exist, so its "full" sibling is accepted in its place.
    EXPECT_EQ(dictionary_find_existing_json_path(
                  "data/dictionary/quillbrook_dictionary_final_merged_13lang_v3_min.json", "data/dictionary/"),
              "data/dictionary/quillbrook_dictionary_final_merged_13lang_v3_full.json");
    // No match gives an empty path, which the caller has to check for.
    EXPECT_EQ(dictionary_find_existing_json_path("data/dictionary/other.json", "data/dictionary/"), "");
    const eng::Dictionary entries =
        load_dictionary_entries_json(dictionary_find_existing_json_path("data/dictionary/englishentries.json", ""), report);
    // With only "simple" given, that text also serves as the English meaning, and the missing
    // example gets a default sentence.
    EXPECT_EQ(entries.get("sun").as_dictionary(),
              (eng::Dictionary{{"english_meaning", "a star"}, {"simple", "a star"}, {"example", "Example is not available yet."}}));
    EXPECT_EQ(entries.get("x").as_dictionary().get("english_meaning").as_string(),
              "A simple English meaning is not available yet.");
    EXPECT_EQ(dictionary_scan_json_paths("data/dictionary", report),
              (std::vector<std::string>{"data/dictionary/English Entries.JSON",
                                        "data/dictionary/quillbrook_dictionary_final_merged_13lang_v3_full.json"}));
    // A folder that does not exist gives an empty list and one report line; it does not stop the
    // loading.
    EXPECT_TRUE(dictionary_scan_json_paths("data/nothing/", report).empty());
    EXPECT_EQ(lines.back(), "dictionary folder scan skipped -> data/nothing/");
}

TEST_F(BankLoaders, ControllerFullLoaderFillsTheRuntimeTablesLaterBanksWinning) {
    // The four files play different parts: English entries, a localized bank, a final merged bank
    // under a differently spelt name, and an extra bank that only the folder scan can find.
    write("data/dictionary/quillbrook_dictionary_en.json", R"({"Story": {"full": "a tale", "example": "Read a story."}})");
    write("data/dictionary/quillbrook_dictionary_localized.json", R"({"story": {"fr": "histoire", "de": "story"}})");
    write("data/dictionary/Quillbrook_Dictionary_Final_Merged_13lang_V3 Full.json",
          R"({"entries": {"story": {"translations": {"fr": "conte"}}}})");
    write("data/dictionary/extra.json", R"({"moon": {"fr": "lune"}})");
    // Not added to any scene tree, so nothing else owns the controller and the test frees it at
    // the end.
    auto* controller = new game::hub::StarlingmoorGameController();
    controller->debug_prints = false;
    controller->dictionary_auto_scan_folder_path = "data/dictionary/";
    controller->_load_dictionary_json_files();
    EXPECT_EQ(controller->dictionary_entries_runtime().get("story").as_dictionary().get("english_meaning").as_string(),
              "a tale");
    // French is "histoire" after the localized bank and becomes "conte" when the final merged bank
    // is laid over it, so the load order decides the result.
    const eng::Dictionary story = controller->dictionary_localized_runtime().get("story").as_dictionary();
    EXPECT_EQ(story.get("fr").as_string(), "conte");  // the final merged bank, found by its name, has the last word
    EXPECT_FALSE(controller->dictionary_localized_runtime().has("moon"));  // the folder scan is off
    // The built-in tables alone leave "stories" unchanged; here the loaded entries make "story"
    // known, so the controller's base key also depends on the runtime tables.
    EXPECT_EQ(controller->_dictionary_lookup_base_key("stories"), "story");
    controller->dictionary_enable_folder_scan = true;
    // Loading a second time with the scan switched on brings in "moon" from extra.json.
    controller->_load_dictionary_json_files();
    EXPECT_TRUE(controller->dictionary_localized_runtime().has("moon"));
    EXPECT_TRUE(controller->dictionary_localized_runtime().has("story"));  // the entries file read as a bank too
    // Empties both runtime tables, including what the two loads above put there.
    controller->_qbk_dictionary_boot_skip_heavy_merge_aaa();
    EXPECT_TRUE(controller->dictionary_localized_runtime().empty());
    EXPECT_TRUE(controller->dictionary_entries_runtime().empty());
    controller->free();
}
