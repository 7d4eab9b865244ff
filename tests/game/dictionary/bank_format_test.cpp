/*
 * Feeds small literal banks to the steps that turn raw bank JSON into maps from a word to its
 * translations, and compares what comes back. The tests go from one cell outward: cleaning and
 * judging texts, merging maps into a store, walking nested banks, then splitting entries by
 * priority. The last two cover finding a bank file on disk and reading numbers from it. No engine
 * is built, and the path test is the one that writes files.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "game/dictionary/bank_format.h"
#include "tests/support/temp_user_folder.h"

namespace dictionary_test {
namespace {

using namespace game::dictionary;

// Takes the value and ignores the parse's ok flag, so a typo in a literal shows up as a failed
// expectation further on, not as a parse error.
eng::Variant json(const char* text) { return eng::json_parse(text).value; }

TEST(CleanStep, KeepsTrimmedLanguageTextsAndAddsEnglish) {
    // Three cells, three outcomes: "fr" is kept and trimmed, "xx" goes because it is no known
    // language, and "de" goes because nothing is left after trimming. English comes from the
    // second argument.
    const eng::Dictionary cleaned = clean_translation_map({{"fr", "  pomme "}, {"xx", "nope"}, {"de", " "}}, "apple");
    EXPECT_EQ(cleaned, (eng::Dictionary{{"en", "apple"}, {"fr", "pomme"}}));
    EXPECT_EQ(clean_translation_map({}, "apple"), (eng::Dictionary{{"en", "apple"}}));
    // A cell that is not text is converted, not dropped: the number 5 becomes "5".
    EXPECT_EQ(clean_translation_map({{"ja", 5}}, "five").get("ja"), eng::Variant("5"));
}

// What a bank's record gives, in every script the banks hold, comes back
// text for text in the language order, English first.
TEST(CleanStep, EveryScriptReadsBackInLanguageOrder) {
    // The cells stand out of language order, with English near the end, so the key check below
    // fails if cleaning merely kept the input order.
    const eng::Dictionary raw{{"ko", " \uC0AC\uACFC "}, {"fa", "\u0633\u06CC\u0628"}, {"zh", "\u82F9\u679C"},
                              {"ru", "\u044F\u0431\u043B\u043E\u043A\u043E"}, {"hi", "\u0938\u0947\u092C"},
                              {"ja", "\u308A\u3093\u3054"}, {"ar", "\u062A\u0641\u0627\u062D\u0629"},
                              {"uk", "\u044F\u0431\u043B\u0443\u043A\u043E"}, {"tr", "elma"},
                              {"de", "Apfel"}, {"es", "manzana"}, {"fr", "pomme"}, {"en", "apple"},
                              {"word", "apple"}, {"note", "not a language"}};
    const eng::Dictionary cleaned = clean_translation_map(raw, "apple");
    // Fifteen fields go in and thirteen keys come out, since "word" and "note" name no language.
    // Comparing arrays makes the order count.
    EXPECT_EQ(cleaned.keys(), (eng::PackedStringArray{"en", "fa", "ar", "fr", "es", "de", "tr", "ru", "uk", "zh", "ja",
                                                      "hi", "ko"}));
    for (const auto& [code, text] : cleaned) {
        EXPECT_EQ(text, eng::Variant(eng::trim(raw.get(code).as_string()))) << code;
        EXPECT_EQ(cleaned.find(code), &text) << code;  // a look-up finds the very entry
    }
    // English missing: the key leads; a blank English is missing too.
    const eng::Dictionary keyed = clean_translation_map({{"ja", "\u308A\u3093\u3054"}, {"en", "  "}}, "apple");
    EXPECT_EQ(keyed.keys(), (eng::PackedStringArray{"en", "ja"}));
    EXPECT_EQ(keyed.get("en"), eng::Variant("apple"));
}

TEST(RealText, RejectsPlaceholdersBareKeysAndGeneratedTexts) {
    // Each row holds a cell for the key "apple" and whether it counts as a translation. Case does
    // not rescue a text: "Apple" is still the bare key and "NOT ADDED" still a placeholder. "apple
    // pie" is refused as well, though it is longer than the key, while padding around a true text
    // does no harm.
    const std::pair<const char*, bool> cases[] = {
        {"", false},          {"not available yet", false}, {"apple", false}, {"Apple", false},
        {"apple pie", false}, {"Apple = a fruit", false},   {"pomme", true},  {"هنوز اضافه نشده", false},
        {"NOT ADDED", false}, {"  سیب ", true}};
    for (const auto& [text, real] : cases) EXPECT_EQ(is_real_text(text, "apple"), real) << text;
}

TEST(MergeRule, FirstRealTextHoldsAndGapsFill) {
    // A stored text that only repeats the key gives way even when the newcomer is itself a
    // placeholder.
    eng::Dictionary store{{"apple", eng::Dictionary{{"en", "apple"}, {"fr", "apple"}}}};
    merge_translation_map(store, "apple", {{"fr", "not available"}});
    EXPECT_EQ(store.get("apple").as_dictionary().get("fr"), eng::Variant("not available"));  // bare key replaced

    // A generated text ranks between the two: it holds against the placeholder "not added" but
    // yields to the real text "pomme" in the next merge.
    store = {{"apple", eng::Dictionary{{"fr", "Apple = a fruit"}}}};
    merge_translation_map(store, "apple", {{"fr", "not added"}});
    EXPECT_EQ(store.get("apple").as_dictionary().get("fr"), eng::Variant("Apple = a fruit"));
    merge_translation_map(store, "apple", {{"fr", "pomme"}, {"de", "Apfel"}});
    EXPECT_EQ(store.get("apple").as_dictionary().get("fr"), eng::Variant("pomme"));
    // Once a real text is stored, a later real one loses, so "pomme" stays. The full comparison
    // also shows that merging adds no English cell of its own.
    merge_translation_map(store, "apple", {{"fr", "pomme rouge"}});
    EXPECT_EQ(store.get("apple").as_dictionary(), (eng::Dictionary{{"fr", "pomme"}, {"de", "Apfel"}}));

    // Source keys are normalised before storing, so " Cat! " lands under "cat". An entry whose
    // value is plain text instead of a map adds no word.
    merge_localized_source(store, {{" Cat! ", eng::Dictionary{{"fr", "chat"}}}, {"", eng::Dictionary{}}, {"dog", "x"}});
    EXPECT_EQ(store.get("cat").as_dictionary().get("fr"), eng::Variant("chat"));
    EXPECT_FALSE(store.has("dog"));
}

TEST(Walker, FindsEveryBankShapeAtAnyDepth) {
    const eng::Dictionary expected{{"en", "apple"}, {"fr", "pomme"}};
    // The three shapes are a list of records, words mapped straight to language cells, and words
    // mapped to an object with its own "translations". All must give the same map, with "Apple"
    // lowered to "apple" and a missing English cell filled from the word.
    EXPECT_EQ(walk_bank(json(R"([{"word":"Apple","translations":{"fr":"pomme"}}])")).get("apple"), eng::Variant(expected));
    EXPECT_EQ(walk_bank(json(R"({"apple":{"en":"apple","fr":"pomme"}})")).get("apple"), eng::Variant(expected));
    EXPECT_EQ(walk_bank(json(R"({"apple":{"translations":{"fr":"pomme"}}})")).get("apple"), eng::Variant(expected));
    // "apple" occurs twice here, and "es" exists only in the second record, so finding it below
    // proves that the later record was taken in.
    const eng::Dictionary nested =
        walk_bank(json(R"({"meta":{"v":1},"data":[{"inner":{"entries":[{"word":"cat","translations":{"fr":"chat"}}]}}],
                           "apple":{"word":"apple","translations":{"fr":"first"}},
                           "more":[{"word":"apple","translations":{"fr":"pomme","es":"manzana"}}]})"));
    EXPECT_EQ(nested.get("cat").as_dictionary().get("fr"), eng::Variant("chat"));
    EXPECT_EQ(nested.get("apple").as_dictionary().get("es"), eng::Variant("manzana"));  // the later record stays
    // A record's own texts are not words of their own.
    EXPECT_FALSE(nested.has("translations"));
    // "meta" is an object under a key, just as a word would be, but its one field is not a
    // language, so it yields no entry.
    EXPECT_FALSE(nested.has("meta"));
    EXPECT_TRUE(walk_bank(json("42")).empty());
}

// Builds a record for "cat" with the first few codes filled; two languages give "wfa" and "war",
// texts that never equal the word. The count must not exceed 7, the length of the code table, or
// the loop reads past its end.
eng::Dictionary record_with(int languages, bool verified) {
    static const char* codes[] = {"fa", "ar", "fr", "es", "de", "tr", "ru"};
    eng::Dictionary translations;
    for (int i = 0; i < languages; ++i) translations.set(codes[i], std::string("w") + codes[i]);
    return {{"word", "cat"}, {"translations", translations}, {"verified_translation", verified}};
}

TEST(PriorityEntry, VerifiedOrSixLanguagesWithoutPlaceholders) {
    // Pins the boundary: five languages are too few and six are enough, while a verified record
    // passes with one.
    EXPECT_FALSE(is_priority_real_entry(record_with(5, false)));
    EXPECT_TRUE(is_priority_real_entry(record_with(6, false)));
    EXPECT_TRUE(is_priority_real_entry(record_with(1, true)));
    eng::Dictionary placeholder = record_with(7, true);
    // The placeholder mark outweighs both the verified flag and seven languages, and it is
    // recognised despite its capitals and padding.
    placeholder.set("translation_quality", " Seed_Placeholder ");
    EXPECT_FALSE(is_priority_real_entry(placeholder));
    eng::Dictionary review = record_with(7, false);
    review.set("needs_translation_review", true);
    EXPECT_FALSE(is_priority_real_entry(review));
    eng::Dictionary same = record_with(6, false);
    // Six cells would pass by count, but "cat" and "Cat" do not count, which leaves four, below
    // the limit of six.
    same.set("translations", eng::Dictionary{{"fa", "cat"}, {"ar", "Cat"}, {"fr", "chat"}, {"es", "gato"}, {"de", "Katze"}, {"tr", "kedi"}});
    EXPECT_FALSE(is_priority_real_entry(same));  // two cells only repeat the English word
    // The verified flag cannot save a record whose translations are text instead of a map.
    EXPECT_FALSE(is_priority_real_entry({{"translations", "text"}, {"verified_translation", true}}));
}

TEST(PriorityReaders, SplitEntriesByTheTest) {
    // Neither record has a "word" field, so the key names the word. "cat" reaches six languages
    // and goes to the priority side; "dog" has two, written without a "translations" map, and goes
    // to the other.
    const eng::Variant bank = json(R"({"wrap":{"entries":{
        "cat":{"translations":{"fa":"گربه","ar":"قطة","fr":"chat","es":"gato","de":"Katze","tr":"kedi"}},
        "dog":{"fr":"chien","es":"perro"}}}})");
    EXPECT_EQ(read_entries_by_priority(bank, true).keys(), eng::PackedStringArray{"cat"});
    EXPECT_EQ(read_entries_by_priority(bank, false).get("dog").as_dictionary(),
              (eng::Dictionary{{"en", "dog"}, {"fr", "chien"}, {"es", "perro"}}));
}

TEST(PathResolution, ExactThenRelaxedJsonNameInsideTheContentRoot) {
    TempSettingFolder content{"QBK_CONTENT_ROOT"};
    // The files must exist before the look-ups, because the relaxed match is made against names
    // really present in the folder.
    ASSERT_TRUE(eng::files::write_text_atomic(content.file("data/dictionary/kidsbank.json"), "{}"));
    ASSERT_TRUE(eng::files::write_text_atomic(content.file("data/dictionary/notes.txt"), ""));
    // The relaxed match ignores case and spaces, and returns the name as it is on disk, not as it
    // was asked for.
    EXPECT_EQ(resolve_json_path("data/dictionary/Kids Bank.JSON"), content.file("data/dictionary/kidsbank.json"));
    EXPECT_EQ(resolve_json_path("data/dictionary/kidsbank.json"), content.file("data/dictionary/kidsbank.json"));
    // Relaxed matching is for JSON names only: this one differs from the file just written by case
    // alone and is still not found. An empty result means no usable path, as in the cases below.
    EXPECT_EQ(resolve_json_path("data/dictionary/NOTES.txt"), "");
    EXPECT_EQ(resolve_json_path(""), "");
    EXPECT_EQ(resolve_json_path("../outside.json"), "");
    EXPECT_EQ(resolve_json_path("data/missing/a.json"), "");
}

TEST(FileNumbers, NonFiniteAndHugeValuesAreClampedOrRefused) {
    const double inf = std::numeric_limits<double>::infinity();
    // The arguments after the value are the fallback, the lowest and the highest result. NaN,
    // infinity and text give the fallback 4, while finite numbers are clamped, so 1e300 gives 100
    // and -7 gives 0; 5.9 loses its fraction. The range has to be applied before any cast, since
    // casting 1e300 to an integer is undefined in C++.
    EXPECT_EQ(clamped_whole_number(eng::Variant(std::nan("")), 4, 0, 100), 4);
    EXPECT_EQ(clamped_whole_number(eng::Variant(inf), 4, 0, 100), 4);
    EXPECT_EQ(clamped_whole_number(eng::Variant(1e300), 4, 0, 100), 100);
    EXPECT_EQ(clamped_whole_number(eng::Variant(-7), 4, 0, 100), 0);
    EXPECT_EQ(clamped_whole_number(eng::Variant(5.9), 4, 0, 100), 5);
    EXPECT_EQ(clamped_whole_number(eng::Variant("7"), 4, 0, 100), 4);
}

}  // namespace
}  // namespace dictionary_test
