/*
 * Checks how a daily phrase is picked and served, from the small rules up to the engine. The first
 * tests cover the learning word that files a phrase under a letter, the arithmetic that turns slot
 * and cycle into a list position, and the store of sentence translations. The last test writes two
 * small libraries into the content root, adds engines over them and reads phrases back through the
 * getters, where those rules meet the route plan.
 */
#include <gtest/gtest.h>

#include "game/dictionary/daily_phrase_route.h"
#include "tests/game/dictionary/dictionary_fixture.h"

namespace dictionary_test {
namespace {

using namespace game::dictionary;

TEST(DailyPhrases, LearningWordsCaseTable) {
    const std::pair<const char*, const char*> cases[] = {
        {"Good morning!", "good"}, {"Can I help you?", "help"}, {"Please sit down.", "sit"},
        {"I'm fine, thank you.", "fine"}, {"It's 5 o'clock.", "clock"}, {"Is it OK?", "ok"},
        {"café au lait", "caf"}, {"x-ray please", "xray"}, {"Привет", ""}, {"I a b", ""}};
    for (const auto& [text, word] : cases) EXPECT_EQ(daily_learning_word(text), word) << text;
    EXPECT_EQ(daily_learning_letter("Can I help you?"), "H");
    EXPECT_EQ(daily_learning_letter("Привет"), "");
}

TEST(DailyPhrases, SlotArithmeticRotatesThroughTheList) {
    // Lists the positions that the ten slots of one block take in a list of n phrases.
    auto places = [](std::int64_t cycle, std::int64_t n) {
        std::vector<std::int64_t> out;
        for (int slot = 1; slot <= 10; ++slot) out.push_back(daily_route_place(slot, cycle, n));
        return out;
    };
    EXPECT_EQ(places(0, 14), (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The position is (cycle * 10 + slot - 1) mod n, so each cycle goes on where the last one
    // stopped: slot 5 of cycle 1 gives 14 mod 14, which is 0.
    EXPECT_EQ(places(1, 14), (std::vector<std::int64_t>{10, 11, 12, 13, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(places(2, 14), (std::vector<std::int64_t>{6, 7, 8, 9, 10, 11, 12, 13, 0, 1}));
    // A list shorter than a block repeats within it.
    EXPECT_EQ(places(0, 3), (std::vector<std::int64_t>{0, 1, 2, 0, 1, 2, 0, 1, 2, 0}));
    EXPECT_EQ(daily_route_place(1, 1, 3), 1);
    // Slots outside 1 to 10 fall back to 1 here. daily_route_place does not cut large slots this
    // way, as the INT64_MAX case below shows.
    for (const std::int64_t slot : {0, 1, 11, -5}) EXPECT_EQ(daily_route_slot(slot), 1) << slot;
    // -10 mod 14 has to come out as 4; the % operator alone would give -10, which is no list
    // position.
    EXPECT_EQ(daily_route_place(1, -1, 14), 4);
    // Extreme positions fold without overflow: (7 * 10 + 6) mod 14 and (6 * 10 + 0) mod 7.
    EXPECT_EQ(daily_route_place(INT64_MAX, INT64_MAX, 14), 6);
    // A slot below 1 counts as the first, adding 0, and the cycle folds to 6, so 60 mod 7 gives 4.
    EXPECT_EQ(daily_route_place(INT64_MIN, INT64_MIN, 7), 4);
}

TEST(DailyPhrases, SentenceTranslationsKeepStoredTexts) {
    eng::Dictionary store;
    // The three records use different field names for the sentence and its translations, and all
    // are collected from the nested list.
    collect_sentence_translations(eng::json_parse(R"({"a":[{"phrase_en":"Good morning!","translations":{"fr":"Bonjour !"}},
        {"sentence_en":"Thank you.","sentence_translations":{"de":"Danke."}}, {"sentence":"Alone."}]})").value, store);
    // Merging into the same store keeps the stored "Bonjour !" against "Salut", while the missing
    // Spanish is filled in.
    collect_sentence_translations(
        eng::json_parse(R"({"phrase_en":"Good morning!","translations":{"fr":"Salut","es":"¡Buenos días!"}})").value, store);
    EXPECT_EQ(store.get("good morning").as_dictionary(),
              (eng::Dictionary{{"en", "Good morning!"}, {"fr", "Bonjour !"}, {"es", "¡Buenos días!"}}));
    EXPECT_EQ(store.get("thank you").as_dictionary().get("de"), eng::Variant("Danke."));
    // A sentence without translations is still stored, with its English text alone.
    EXPECT_EQ(store.get("alone").as_dictionary(), (eng::Dictionary{{"en", "Alone."}}));
}

// Four of the six entries are usable: the blank id and the bare 7 are skipped. The plan repeats
// "p2", names a "ghost" that has no entry and pads its letter key, and "p4" has its English under
// "sentence_en" instead of "phrase_en".
constexpr const char* kLibrary1 = R"({
  "entries": [
    {"id": "p1", "phrase_en": "Good morning!", "translations": {"en": "Good morning!", "fr": "Bonjour !"}, "category": "greeting", "slot": 1e300},
    {"id": "p2", "phrase_en": "Can I help you?", "translations": {"fr": "Je peux t'aider ?"}},
    {"id": "p3", "phrase_en": "Go home.", "translations": {}},
    {"id": " ", "phrase_en": "Skipped"},
    7,
    {"id": "p4", "sentence_en": "Hello there."}
  ],
  "route_plan": {"before_13_free_puzzles": ["p2", "ghost", "p2"], "between_letters": {" g ": ["p1"]}, "reserve_rotation": ["p3", "ghost"]}
})";
// Reuses the id "p1", so this object replaces the first library's phrase while the id keeps its
// place in the route.
constexpr const char* kLibrary2 = R"({"entries": [{"id": "p1", "phrase_en": "Good night!", "translations": {"fr": "Bonne nuit !"}}]})";

TEST_F(DictionaryEngineTest, DailyRouteServesBothLibraries) {
    // Both files must be in place before the engine is asked, because the first question below
    // reads them at once.
    write_bank_text("data/dictionary/quillbrook_daily_communication_life_200_13lang.json", kLibrary1);
    write_bank_text("data/dictionary/quillbrook_daily_communication_life_200_13lang_second_200.json", kLibrary2);
    auto* engine = add_engine();
    // Asked before the warm-up reaches the daily step, the phrase is read at once.
    EXPECT_EQ(engine->get_daily_phrase_after_13_free_aaa(1, 0, "fr").get("id"), eng::Variant("p2"));
    ASSERT_TRUE(finish_warmup(engine));
    // An engine that shares the first one's banks has the route as well.
    auto* sharing = add_engine();
    EXPECT_EQ(sharing->get_daily_phrase_after_13_free_aaa(1, 0, "fr").get("id"), eng::Variant("p2"));
    EXPECT_EQ(sharing->get_daily_phrase_for_learning_letter_aaa("G", 1).get("id"), eng::Variant("p1"));

    const eng::Dictionary first = engine->get_daily_phrase_after_13_free_aaa(1, 0, "fr");
    EXPECT_EQ(first.get("id"), eng::Variant("p2"));  // the plan first, then library order
    EXPECT_EQ(first.get("localized_sentence"), eng::Variant("Je peux t'aider ?"));
    EXPECT_EQ(first.get("learning_word"), eng::Variant("help"));
    EXPECT_EQ(first.get("route_block"), eng::Variant("after_13_free"));
    const eng::Dictionary second = engine->get_daily_phrase_after_13_free_aaa(2, 0, "de");
    // With the repeat and the ghost dropped, the route is p2, p1, p3, p4. Slot 2 is therefore p1,
    // and slot 5 wraps round to p2.
    EXPECT_EQ(second.get("id"), eng::Variant("p1"));
    EXPECT_EQ(second.get("sentence"), eng::Variant("Good night!"));  // the second library's object
    // This object has no German text, so the English sentence stands in for it.
    EXPECT_EQ(second.get("localized_sentence"), eng::Variant("Good night!"));
    // The default category: "greeting" belonged to the replaced object and is not carried over.
    EXPECT_EQ(second.get("category"), eng::Variant("daily_communication"));
    EXPECT_EQ(engine->get_daily_phrase_after_13_free_aaa(5, 0).get("id"), eng::Variant("p2"));  // 4 phrases repeat

    const eng::Dictionary g = engine->get_daily_phrase_for_learning_letter_aaa(" g ", 2, 0, "xx");
    // " g " is trimmed and capitalised. The letter's plan gives p1 first, then p3 follows because
    // its learning word is "go".
    EXPECT_EQ(g.get("id"), eng::Variant("p3"));
    EXPECT_EQ(g.get("route_letter"), eng::Variant("G"));
    EXPECT_TRUE(g.get("strict_same_learning_letter").to_bool());
    EXPECT_EQ(g.get("localized_sentence"), eng::Variant("Go home."));
    // More than one letter, or a letter without phrases, gives an empty dictionary.
    EXPECT_TRUE(engine->get_daily_phrase_for_learning_letter_aaa("GH").empty());
    EXPECT_TRUE(engine->get_daily_phrase_for_learning_letter_aaa("Z").empty());

    const eng::Dictionary hello = engine->get_daily_phrase_for_learning_letter_aaa("h", 2);
    EXPECT_EQ(hello.get("id"), eng::Variant("p4"));
    EXPECT_FALSE(hello.get("ok").to_bool());  // no English phrase of its own

    // This index counts from zero in the plan as written, unlike the slots above, which start at
    // one.
    EXPECT_TRUE(engine->get_daily_phrase_before_free_aaa(1).empty());  // "ghost" has no phrase
    EXPECT_EQ(engine->get_daily_phrase_reserve_aaa(-2).get("id"), eng::Variant("p3"));
    const eng::Dictionary report = engine->get_daily_alphabetic_route_report_aaa();
    EXPECT_TRUE(report.get("ready").to_bool());
    // "p1" counts once although both libraries hold it. Only G and H have phrases, which leaves 24
    // letters missing.
    EXPECT_EQ(report.get("entries"), eng::Variant(4));
    EXPECT_EQ(report.get("letter_counts").as_dictionary().get("G"), eng::Variant(2));
    EXPECT_EQ(report.get("missing_letters").as_array().size(), 24u);
    // The sentence store keeps the first library's phrase even though the route now serves another
    // one under "p1".
    EXPECT_EQ(engine->stores().sentences.get("good morning").as_dictionary().get("fr"), eng::Variant("Bonjour !"));
}

}  // namespace
}  // namespace dictionary_test
