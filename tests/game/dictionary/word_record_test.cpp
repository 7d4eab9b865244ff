/*
 * Checks the record that a word lookup hands out, and the helpers that fill it. A lookup reduces
 * the word to a base key, picks the locale, gathers meanings from the stores and built-in tables,
 * and falls back to generated text when they have none. Finished records are cached, and the
 * fields that belong to the request are set anew for each caller. The engine tests run on the
 * built-in seeds, adding entries to the stores where the order of sources matters; the tests at
 * the end call the visual and phonics helpers directly.
 */
#include <gtest/gtest.h>

#include "game/dictionary/word_visuals.h"
#include "tests/game/dictionary/dictionary_fixture.h"

namespace dictionary_test {
namespace {

using namespace game::dictionary;

// The key list is a contract in both content and order, since the test below compares it with the
// record position by position. A typed search adds its four keys to these 52, so a change here
// also moves the size of 56 that its test expects.
const char* const kRecordKeys[] = {
    "ok", "word", "requested_word", "base_word", "context_sentence", "display_word", "big_word", "emoji", "category",
    "english_meaning", "simple_example", "example", "example_2", "dictionary_example_simple", "grammar_example",
    "canadian_idiom_example", "localized_meaning", "top_translation", "instant_translation", "all_translations",
    "translation_source", "real_dictionary_owner", "english_definition_source", "requested_inflection_resolved",
    "translation_status", "locale", "related_words", "visual_learning_note", "visual_chips", "object_hints", "image_path",
    "visual_type", "visual_priority", "should_show_visual", "pronunciation_word", "pronunciation_text", "phonics_hint",
    "speaker_enabled", "pronunciation_syllables", "repeat_after_me_text", "tracing_letter", "tracing_instruction",
    "phonics_color_group", "mouth_sound_hint", "kids_voice_pacing", "sound_chunks", "kids_learning_mode",
    "word_type_hint", "grammar_light", "language_core_status", "cache_owner", "source"};

class WordRecordTest : public EngineInTreeTest {
protected:
    void SetUp() override {
        // The base class has to run first: it provides the engine that the next line warms up.
        EngineInTreeTest::SetUp();
        engine->warmup();  // built-in seeds only: no bank files here
    }
    std::string text(const eng::Dictionary& record, const char* key) { return record.get(key).to_string(); }
};

TEST_F(WordRecordTest, EveryRecordHoldsThe52KeysInOrder) {
    // The words take different paths through the lookup: a seed, a grammar word, an inflected
    // form, an unknown word, an empty one that falls back, and one in another script. Each must
    // fill the whole record.
    for (const auto& [word, locale] : std::vector<std::pair<std::string, std::string>>{
             {"apple", "fr"}, {"the", "en"}, {"Foxes", "fa"}, {"zzzq", "ja"}, {"", "ko"}, {"лиса", "ru"}}) {
        const eng::Dictionary record = engine->lookup_visual_word(word, locale);
        // This has to stop the test on a wrong size, because the loop below reads the entries by
        // index.
        ASSERT_EQ(record.size(), std::size(kRecordKeys)) << word;
        for (std::size_t i = 0; i < std::size(kRecordKeys); ++i) EXPECT_EQ(record.entries()[i].first, kRecordKeys[i]) << word;
        EXPECT_TRUE(record.get("ok").to_bool());
    }
}

TEST_F(WordRecordTest, AppleInFrenchFromItsSeed) {
    const eng::Dictionary r = engine->lookup_visual_word("  Apple! ", "fr-FR");
    EXPECT_EQ(text(r, "word"), "apple");
    EXPECT_EQ(text(r, "display_word"), "Apple");
    EXPECT_EQ(text(r, "big_word"), "APPLE");
    EXPECT_EQ(text(r, "emoji"), "\U0001F34E");
    EXPECT_EQ(text(r, "category"), "fruit");
    EXPECT_EQ(text(r, "english_meaning"), "a round fruit that can be red, green, or yellow");
    EXPECT_EQ(text(r, "localized_meaning"), "pomme");
    EXPECT_EQ(text(r, "translation_status"), "available");
    EXPECT_EQ(text(r, "translation_source"), "real_bank");
    EXPECT_EQ(text(r, "locale"), "fr");
    // "example" carries the grammar sentence, while the seed's plain sentence is kept under
    // "dictionary_example_simple".
    EXPECT_EQ(text(r, "example"), "This is an apple. Grammar: This is + noun.");
    EXPECT_EQ(text(r, "dictionary_example_simple"), "This is an apple.");
    EXPECT_EQ(r.get("related_words"), eng::Variant(eng::Array{"banana", "orange", "grape", "fruit", "tree"}));
    // The chips start with the word and its category, then the related words follow. "fruit" is
    // among those as well, but it is already shown as the category and is not repeated.
    EXPECT_EQ(r.get("visual_chips"), eng::Variant(eng::Array{"Apple", "Fruit", "Banana", "Orange", "Grape", "Tree"}));
    EXPECT_EQ(text(r, "visual_priority"), "high");
    EXPECT_TRUE(r.get("should_show_visual").to_bool());
    EXPECT_EQ(r.get("kids_voice_pacing").as_dictionary().get("rate"), eng::Variant(0.88));
}

TEST_F(WordRecordTest, GrammarWordsAndInflectionsInSeveralLanguages) {
    const eng::Dictionary the = engine->lookup_visual_word("The", "en");
    EXPECT_EQ(text(the, "category"), "grammar");
    EXPECT_TRUE(the.get("grammar_light").to_bool());
    EXPECT_EQ(text(the, "word_type_hint"), "grammar");
    EXPECT_FALSE(the.get("should_show_visual").to_bool());

    const eng::Dictionary did = engine->lookup_visual_word("did", "en");
    EXPECT_EQ(text(did, "english_meaning"), "past helper/action word");  // the grammar map wins
    EXPECT_EQ(text(engine->lookup_visual_word("did", "de"), "localized_meaning"), "tat / Hilfsverb der Vergangenheit");

    // The order of these two lookups matters. "foxes" stores the record under "fox", and the
    // second call finds it there; requested_word and the inflection flag must then describe "fox"
    // and not the earlier request.
    const eng::Dictionary foxes = engine->lookup_visual_word("foxes", "es");
    EXPECT_EQ(text(foxes, "word"), "fox");
    EXPECT_TRUE(foxes.get("requested_inflection_resolved").to_bool());
    const eng::Dictionary fox = engine->lookup_visual_word("fox", "es");  // the cached record, this request's fields
    EXPECT_EQ(text(fox, "requested_word"), "fox");
    EXPECT_FALSE(fox.get("requested_inflection_resolved").to_bool());

    // "help" has an example sentence of its own, while "read" gets the built one with its grammar
    // note.
    EXPECT_EQ(text(engine->lookup_visual_word("help", "en"), "example"), "I help my mom cook.");
    EXPECT_EQ(text(engine->lookup_visual_word("read", "en"), "example"), "I read every day. Grammar: simple present action.");
    EXPECT_EQ(text(engine->lookup_visual_word("support", "en", "People need it"), "english_meaning"),
              "help, encouragement, or care given to a person");
    EXPECT_EQ(text(engine->lookup_visual_word("space", "en", "Thinking time"), "english_meaning"),
              "time or room that allows someone to think calmly");
}

// With no meaning known, the generated text repeats the display word on both sides of the equals
// sign. Status and source must both say so, or a caller could show it as a real translation. In
// English there is nothing to translate, so the meaning stays empty and the status is a different
// one.
TEST_F(WordRecordTest, AGeneratedMeaningIsReportedAsGenerated) {
    const eng::Dictionary unknown = engine->lookup_visual_word("zzzq", "fr");
    EXPECT_EQ(text(unknown, "localized_meaning"), "Zzzq = Zzzq");
    EXPECT_EQ(text(unknown, "translation_status"), "generated_fallback");
    EXPECT_EQ(text(unknown, "translation_source"), "generated_fallback");
    const eng::Dictionary english = engine->lookup_visual_word("zzzq", "en");
    EXPECT_EQ(text(english, "localized_meaning"), "");
    EXPECT_EQ(text(english, "translation_status"), "word_active_translation_pending");
}

TEST_F(WordRecordTest, RecordsHandedOutAreCopies) {
    eng::Dictionary first = engine->lookup_visual_word("cat", "tr");
    // Both a plain text and a nested array are changed, so a record that shared either of them
    // with the cache would fail below.
    first.set("localized_meaning", "changed");
    first.set("related_words", eng::Array{});
    const eng::Dictionary again = engine->lookup_visual_word("cat", "tr");
    EXPECT_EQ(text(again, "localized_meaning"), "kedi");
    EXPECT_FALSE(again.get("related_words").as_array().empty());
}

TEST_F(WordRecordTest, EmptyWordsAndLocalesFallBack) {
    // All three words give an empty key, which the lookup replaces by "apple"; even requested_word
    // then holds the replacement and not what was typed.
    for (const char* word : {"", "?!", "  "}) {
        const eng::Dictionary r = engine->lookup_visual_word(word, "auto");
        EXPECT_EQ(text(r, "word"), "apple");
        EXPECT_EQ(text(r, "requested_word"), "apple");
        EXPECT_EQ(text(r, "locale"), "en");
    }
    EXPECT_EQ(text(engine->lookup_visual_word("good morning", "pt-BR"), "word"), "good_morning");
    EXPECT_EQ(text(engine->lookup_visual_word("cat", "fa-IR"), "localized_meaning"), "گربه");
}

TEST_F(WordRecordTest, TheWordCacheIsBounded) {
    // Forty words more than the cache can hold, all different. The check asks for equality, so the
    // cache has to stay full and not merely below its limit. No frame runs in between, so no
    // import step can empty it meanwhile.
    for (std::size_t i = 0; i < GlobalVisualDictionaryEngine::kWordCacheCapacity + 40; ++i)
        engine->lookup_visual_word("word" + std::to_string(i), "en");
    EXPECT_EQ(engine->word_cache_size(), GlobalVisualDictionaryEngine::kWordCacheCapacity);
}

TEST_F(WordRecordTest, TranslationChainOrder) {
    // A reference, not a copy: each change made through it below is seen by the engine's next
    // call.
    WordStores& stores = engine->mutable_stores();
    stores.seeds.set("park", eng::Dictionary{{"translations", eng::Dictionary{{"de", "Park"}}}});
    // The seed's German text only repeats the English word, so it is refused and the generated
    // form with the given meaning is used. "radio" has no meaning given either and repeats itself.
    EXPECT_EQ(engine->localized_meaning_for_word("park", "de", "a green place"), "Park = a green place");
    EXPECT_EQ(engine->localized_meaning_for_word("radio", "fr", ""), "Radio = Radio");
    stores.localized.set("cat", eng::Dictionary{{"en", "cat"}, {"fr", "chat"}});
    stores.localized.set("box", eng::Dictionary{{"en", "box"}, {"fr", "boîte"}});
    // "cats" reaches the stored "cat", but "boxes" does not reach "box" here, although
    // light_base_candidate and best_real_base_key do handle that ending.
    EXPECT_EQ(engine->runtime_translation_for_word("cats", "fr"), "chat");
    EXPECT_EQ(engine->runtime_translation_for_word("boxes", "fr"), "");
    // The hard table before the extra pack; the whole map the other way round.
    EXPECT_EQ(engine->hard_translation_for_word("road", "fr"), "route");
    EXPECT_EQ(engine->real_bank_translation_map_for_word("road").get("es"), eng::Variant("camino"));
    // The store's own map before the built-in tables, and its blank English filled.
    stores.localized.set("road", eng::Dictionary{{"en", " "}, {"es", "carretera"}});
    // The same call gave the built-in map a moment ago and must now give the store's.
    const eng::Dictionary road = engine->real_bank_translation_map_for_word("road");
    EXPECT_EQ(road.get("en"), eng::Variant("Road"));
    // The blank English cell is filled only in the map that was handed out; the store keeps its
    // own text.
    EXPECT_EQ(stores.localized.get("road").as_dictionary().get("en"), eng::Variant(" "));
    EXPECT_EQ(engine->localized_meaning_for_word("did", "ja", "x"), "した / 過去の助動詞");
    // "auto" stands for English here, so the English meaning passed in is returned and no "cat = a
    // pet" is generated.
    EXPECT_EQ(engine->localized_meaning_for_word("cat", "auto", "a pet"), "a pet");
}

// An ending is taken off only when the shorter word is known: "foxes" gives "fox", but "zzzs"
// stays because there is no "zzz". Words such as "is", "people" and "lives" are kept as they are.
TEST_F(WordRecordTest, BaseKeysCaseTable) {
    const std::pair<const char*, const char*> cases[] = {
        {"is", "is"}, {"people", "people"}, {"helped", "help"}, {"foxes", "fox"}, {"learning", "learning"},
        {"zzzs", "zzzs"}, {"news", "new"}, {"lives", "lives"}, {"", ""}};
    for (const auto& [word, base] : cases) EXPECT_EQ(engine->best_real_base_key(word), base) << word;
    // The words being resolved are noted in this guard, and none may be left in it once the calls
    // have returned.
    EXPECT_TRUE(engine->lemma_resolution_guard().empty());
    // This one builds on a usable word for the lookup, so an empty input gives "apple", where
    // best_real_base_key gives an empty text.
    EXPECT_EQ(engine->lookup_base_key(""), "apple");
    EXPECT_EQ(engine->lookup_base_key("cats"), "cat");   // a seed
    EXPECT_EQ(engine->lookup_base_key("went"), "went");  // "go" is stored nowhere
}

TEST(WordVisuals, PhonicsAidsCaseTables) {
    // The chunks are cut by spelling and are not true syllables. A repeated chunk is listed once,
    // so "banana" gives "ba" and "na" and the parts do not add up to the word. Without a place to
    // cut, as in "rhythm" or "school", the whole word is the only chunk.
    const std::pair<const char*, std::vector<std::string>> syllables[] = {
        {"banana", {"ba", "na"}}, {"teacher", {"te", "acher"}}, {"family", {"fa", "mi", "ly"}},
        {"elephant", {"ele", "phant"}}, {"happy", {"ha", "ppy"}}, {"rhythm", {"rhythm"}}, {"school", {"school"}},
        {"cat", {"cat"}}, {"the", {"the"}}};
    for (const auto& [word, chunks] : syllables) EXPECT_EQ(pronunciation_syllables(word), chunks) << word;
    const std::pair<const char*, const char*> groups[] = {
        {"x-ray", "consonant"}, {"jam", "consonant"}, {"queen", "consonant"}, {"yam", "soft_consonant"}, {"egg", "vowel"},
        {"dog", "strong_consonant"}};
    for (const auto& [word, group] : groups) EXPECT_EQ(phonics_color_group(word), group) << word;
    EXPECT_EQ(mouth_sound_hint("does"), "Put your tongue near the top teeth, then say the word.");
    EXPECT_EQ(repeat_after_me_text("does"), "Listen. Say: does. Say it again: does. She does her work.");
    EXPECT_EQ(pronunciation_text("a", "A"), "letter A. a cat.");
    EXPECT_EQ(pronunciation_word("a", "A"), "a");
    EXPECT_EQ(visual_type_for_word("a", "grammar"), "grammar");
    EXPECT_EQ(visual_type_for_word("joy", "emotion"), "quality");
    EXPECT_EQ(visual_priority_for_word("pilot", "job"), "high");
    EXPECT_EQ(object_hints_for_word("pilot", "job")[1], "worker");
    EXPECT_EQ(voice_pacing("there").get("pause_ms"), eng::Variant(520));
    EXPECT_EQ(voice_pacing("cat").get("rate"), eng::Variant(0.82));
    // A category equal to the word is still shown, so "School" stands twice; only the related
    // words are checked for repeats.
    EXPECT_EQ(visual_chips_for_word("school", "school", {"book"}), (std::vector<std::string>{"School", "School", "Book"}));
    // The built-in list for "frog" comes first with five words. From the entry's own list "Frog"
    // is dropped as the word itself and "lily" becomes the sixth; "pad" and "green" no longer fit.
    const std::vector<std::string> related = related_words_for_word(
        eng::Dictionary{{"frog", eng::Dictionary{{"related_words", eng::Array{"Frog", "lily", "pad", "green"}}}}}, "frog",
        "animal", {});
    EXPECT_EQ(related, (std::vector<std::string>{"animal", "toad", "pond", "jump", "water", "lily"}));
}

// In a folder, "apple" finds APPLE.png, but Cat.png is neither "cat" nor "CAT" and is not taken.
// Among the listed paths a name holding the word beats one that holds only the category: "cat"
// gets cat_1.png, while "pear" has no picture and takes the fruit one.
TEST_F(DictionaryEngineTest, PicturesAreFoundByExactNameOrUpperCasePng) {
    ASSERT_TRUE(eng::files::write_text_atomic(content.file("pics/APPLE.png"), "x"));
    ASSERT_TRUE(eng::files::write_text_atomic(content.file("pics/Cat.png"), "x"));
    EXPECT_EQ(image_for_word("pics/", {}, "apple", "fruit"), "pics/APPLE.png");
    EXPECT_EQ(image_for_word("pics/", {}, "cat", "animal"), "");
    EXPECT_EQ(image_for_word("pics", {"p/a_fruit.jpg", "p/cat_1.png"}, "cat", "animal"), "p/cat_1.png");
    EXPECT_EQ(image_for_word("pics", {"p/a_fruit.jpg"}, "pear", "fruit"), "p/a_fruit.jpg");
    // The scan must accept an extension in either case, leave out the text file and the subfolder,
    // and sort its result: b.PNG is written first but listed second.
    ASSERT_TRUE(eng::files::write_text_atomic(content.file("scan/b.PNG"), "x"));
    ASSERT_TRUE(eng::files::write_text_atomic(content.file("scan/a.jpg"), "x"));
    ASSERT_TRUE(eng::files::write_text_atomic(content.file("scan/c.txt"), "x"));
    ASSERT_TRUE(eng::files::write_text_atomic(content.file("scan/sub/d.png"), "x"));
    auto* engine = add_engine();
    engine->settings.visual_asset_root_path = "scan";
    engine->scan_visual_assets();
    EXPECT_EQ(engine->picture_index(), (std::vector<std::string>{"scan/a.jpg", "scan/b.PNG"}));
}

}  // namespace
}  // namespace dictionary_test
