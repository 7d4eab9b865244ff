#include <gtest/gtest.h>

#include "engine/core/string_utils.h"
#include "game/dictionary/psychology_lessons.h"
#include "game/dictionary/sentence_translations.h"
#include "tests/game/dictionary/dictionary_fixture.h"

namespace dictionary_test {
namespace {

using namespace game::dictionary;

// Meanings that show which word the translation asked for.
const WordMeaning kBracketed = [](const std::string& word, const std::string& lang) { return "<" + word + ":" + lang + ">"; };

TEST(SentenceTranslations, ExactSentencePatternsTemplatesAndConcepts) {
    // Fixes the language and the bracketed meanings, and passes no stored translations, so only
    // built-in sentences and patterns can answer.
    const auto fr = [](const char* sentence) { return known_full_sentence_translation(sentence, "fr", kBracketed); };
    EXPECT_EQ(fr("Did you know? Growth is built through practice, reflection, and steady support."),
              "Le savais-tu ? La croissance se construit par la pratique, la réflexion et un soutien constant.");
    // The captured word is capitalised before its meaning is asked for, so "zebra" is requested as
    // "Zebra".
    EXPECT_EQ(fr("This picture helps me learn the word zebra."), "Cette image m'aide à apprendre le mot « <Zebra:fr> ».");
    // The letter is upper-cased in the translation although the sentence has it in lower case.
    EXPECT_EQ(fr("Ant begins with the letter a."), "Le mot « <Ant:fr> » commence par la lettre A.");
    // The article is left out of the captured word: the meaning asked for is "Bus", not "The bus".
    EXPECT_EQ(fr("The bus moves from one place to another."), "<Bus:fr> se déplace d'un endroit à un autre.");
    // The letter template carries the lesson's word; the sentence after it is
    // translated only where its translation is known, never made up.
    EXPECT_EQ(fr("A is for Apple. Anything at all here."), "La lettre A est pour « <Apple:fr> ».");
    // The word may consist of several parts, each capitalised, and the template accepts an
    // exclamation mark as the end.
    EXPECT_EQ(fr("I is for Ice cream! It is cold."), "La lettre I est pour « <Ice Cream:fr> ».");
    // The sentence after the template matches a pattern of its own, so its translation is
    // appended.
    EXPECT_EQ(fr("B is for Bus. The bus moves from one place to another."),
              "La lettre B est pour « <Bus:fr> ». <Bus:fr> se déplace d'un endroit à un autre.");
    // Receives the following sentence with its case and full stop intact, and answers with an
    // empty string for anything it does not have.
    const SentenceTranslation stored = [](const std::string& sentence, const std::string& lang) {
        return sentence == "An alligator swims in the river." && lang == "fr" ? "Un alligator nage dans la rivière."
                                                                              : "";
    };
    EXPECT_EQ(known_full_sentence_translation("A is for Alligator. An alligator swims in the river.", "fr", kBracketed,
                                              stored),
              "La lettre A est pour « <Alligator:fr> ». Un alligator nage dans la rivière.");
    // A pattern or template translates its own shape only: a sentence that
    // says more gets none rather than one that drops its words.
    EXPECT_EQ(fr("This picture helps me learn the word kite today."), "");
    EXPECT_EQ(fr("Ant begins with the letter a and ends with t."), "");
    EXPECT_EQ(fr("I look at a tree and think about nature every day."), "");
    // The same opening as the refused sentence above, now ending where the pattern ends, which
    // shows that the extra words caused the refusal.
    EXPECT_EQ(fr("I look at a tree and think about nature."), "Je regarde « <Tree:fr> » et je pense à la nature.");
    EXPECT_EQ(fr("I learn about a fox and where it lives."), "J'apprends ce qu'est « <Fox:fr> » et où il vit.");
    EXPECT_EQ(fr("I learn rain with a bright nature picture."), "J'apprends « <Rain:fr> » avec une belle image de la nature.");
    // A familiar opening is not enough; the rest has to be a known sentence too.
    EXPECT_EQ(fr("Did you know? Encouraging effort helps children build confidence that lasts."), "");
    // A concept sentence's translation is its own sentence's: a lesson that
    // names the concept is another sentence and gets none.
    EXPECT_EQ(known_full_sentence_translation(
                  "You should know: support helps people improve through respectful guidance and repeated practice.",
                  "de", kBracketed),
              "Gut zu wissen: Unterstützung hilft Menschen, durch respektvolle Anleitung und Übung besser zu werden.");
    EXPECT_EQ(fr("Did you know? Growth happens when small helpful actions are repeated with patience."),
              "Le savais-tu ? On grandit quand de petites actions utiles sont répétées avec patience.");
    // Where no translation of this sentence exists for a language, the result is empty instead of
    // falling back to English or another language.
    for (const char* lang : {"fa", "ar", "ko"}) {
        EXPECT_EQ(known_full_sentence_translation("Did you know? Growth means our brain gets stronger when we practice.",
                                                  lang, kBracketed),
                  "");
    }
    EXPECT_EQ(known_full_sentence_translation("Small steps of support matter.", "de", kBracketed), "");
    EXPECT_EQ(fr("Nothing known here."), "");
    // For English there is nothing to translate, so even an unknown sentence comes back unchanged,
    // and a regional tag such as en-GB counts as English.
    EXPECT_EQ(translate_sentence_fallback("Nothing known here.", "en-GB", kBracketed), "Nothing known here.");
}

class SentenceLookupTest : public EngineInTreeTest {
protected:
    // Collects the words of a record's cards in order, so order and repeats can be compared in one
    // step.
    static std::vector<std::string> words_of(const eng::Dictionary& record) {
        std::vector<std::string> out;
        for (const eng::Variant& card : record.get("words").as_array()) out.push_back(card.as_dictionary().get("word").to_string());
        return out;
    }
};

TEST_F(SentenceLookupTest, AnyTextIsAWordOrASentence) {
    // Word records have no "mode" field, and reading a missing key gives an empty value; that is
    // how the two kinds of answer are told apart.
    EXPECT_EQ(engine->lookup_any_text_global_aaa("apple").get("mode"), eng::Variant());  // a word record
    EXPECT_EQ(engine->lookup_any_text_global_aaa("apple").get("word"), eng::Variant("apple"));
    // A trailing colon still leaves a single word, while the exclamation mark in "Hi!" makes a
    // sentence, even with a word count of 1. A line break between words does the same.
    EXPECT_EQ(engine->lookup_any_text_global_aaa("Note:").get("word"), eng::Variant("note"));
    const eng::Dictionary hi = engine->lookup_any_text_global_aaa("Hi!");
    EXPECT_EQ(hi.get("mode"), eng::Variant("sentence"));
    EXPECT_EQ(hi.get("word_count"), eng::Variant(1));
    EXPECT_EQ(engine->lookup_any_text_global_aaa("two\nlines").get("mode"), eng::Variant("sentence"));
    // Blank text gives a complete refusal record instead of an empty one, so a caller can read the
    // reason.
    EXPECT_EQ(engine->lookup_any_text_global_aaa(" \t\n "),
              (eng::Dictionary{{"ok", false}, {"reason", "empty_text"}, {"source", "GlobalVisualDictionaryEngine_TEXT_AAA"}}));
    // Punctuation alone leaves nothing after normalising and is treated as empty.
    EXPECT_EQ(engine->lookup_phrase_or_idiom_global_aaa(" ?! ").get("reason"), eng::Variant("empty_phrase"));
}

TEST_F(SentenceLookupTest, SentenceRecordCardsIdiomsAndMeaning) {
    // In English the meaning of a sentence is the sentence itself. The cards follow the text in
    // lower case, and "look at" is recognised as an idiom in addition to its two single words.
    const eng::Dictionary look = engine->lookup_sentence_global_aaa("Look at the picture.", "en");
    EXPECT_EQ(look.size(), 22u);
    EXPECT_EQ(words_of(look), (std::vector<std::string>{"look", "at", "the", "picture"}));
    ASSERT_EQ(look.get("idioms").as_array().size(), 1u);
    EXPECT_EQ(look.get("idioms").as_array()[0].as_dictionary().get("word"), eng::Variant("look at"));
    EXPECT_EQ(look.get("localized_meaning"), eng::Variant("Look at the picture."));
    EXPECT_EQ(look.get("beginner_explanation"),
              eng::Variant("Read the full sentence meaning, then check the real meaning of each word: look, at, the, picture"));
    // Card 3 is "picture"; the text for speech is capitalised while the key word is not.
    const eng::Dictionary card = look.get("words").as_array()[3].as_dictionary();
    EXPECT_EQ(card.get("text_source"), eng::Variant("sentence_word"));
    EXPECT_EQ(card.get("pronunciation_text"), eng::Variant("Picture"));
    EXPECT_TRUE(eng::begins_with(look.get("word_by_word_text").to_string(), "Look = to use your eyes to see something | At = "));

    // Idiom and explanation are localised independently of the sentence: both are Persian here,
    // although the sentence's own meaning stays empty.
    const eng::Dictionary words = engine->lookup_sentence_global_aaa("Listen and say the words.", "fa");
    ASSERT_EQ(words.get("idioms").as_array().size(), 1u);
    const eng::Dictionary idiom = words.get("idioms").as_array()[0].as_dictionary();
    EXPECT_EQ(idiom.get("localized_meaning"), eng::Variant("گفتن یک واژه به‌روشنی"));
    EXPECT_EQ(idiom.size(), 17u);
    EXPECT_TRUE(eng::begins_with(words.get("beginner_explanation").to_string(), "ترجمه کامل جمله را بخوان"));
    EXPECT_EQ(words.get("localized_meaning"), eng::Variant(""));  // no known translation
}

TEST_F(SentenceLookupTest, StoredTranslationsWinAndRecordsAreCachedPerKey) {
    // Stored under the normalised key, without capital or full stop, and set before the first
    // lookup so that no cached record hides it.
    engine->mutable_stores().sentences.set("a is for apple",
                                           eng::Dictionary{{"en", "A is for apple."}, {"es", "La A es de manzana."}});
    // The letter template could match this sentence as well, so the Spanish text shows that a
    // stored translation comes first.
    const eng::Dictionary first = engine->lookup_sentence_global_aaa("A is for apple.", "es");
    EXPECT_EQ(first.get("localized_meaning"), eng::Variant("La A es de manzana."));
    // Case, spaces and punctuation vanish in the key, so this is a cache hit and returns the
    // earlier record, including its original spelling.
    const eng::Dictionary second = engine->lookup_sentence_global_aaa("  a IS for, apple!! ", "es");
    EXPECT_EQ(second.get("sentence"), eng::Variant("A is for apple."));  // the first sentence's record
    EXPECT_EQ(engine->sentence_cache_size(), 1u);
    // The stored entry has no German, so the letter template supplies it. The language is part of
    // what identifies a record, otherwise the Spanish one would come back.
    const eng::Dictionary de = engine->lookup_sentence_global_aaa("A is for apple.", "de");
    EXPECT_EQ(de.get("localized_meaning"),
              eng::Variant("Der Buchstabe A steht für „Apfel“."));
}

TEST_F(SentenceLookupTest, ClickablePayloadListsWordsThenPhrases) {
    const eng::Dictionary payload = engine->build_clickable_text_payload_global_aaa("Step by step, don't stop!", "en");
    const eng::Array items = payload.get("clickable_items").as_array();
    // Six words and one phrase: step, by, step, don, t, stop, then "step by step". Repeated words
    // are kept, and the apostrophe splits "don't" in two, which puts "don" at index 3.
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[3].as_dictionary().get("key"), eng::Variant("don"));
    EXPECT_EQ(items[6].as_dictionary(), (eng::Dictionary{{"text", "step by step"}, {"key", "step by step"}, {"type", "phrase"},
                                                        {"lookup_mode", "idiom"}, {"speaker_enabled", true}}));
    EXPECT_TRUE(payload.get("clickable_ready").to_bool());
    EXPECT_EQ(engine->build_clickable_text_payload_global_aaa("").get("reason"), eng::Variant("empty_text"));
}

// Four lessons for different cases: l1 is complete, l2 has empty goal and action, l3 has a blank
// sentence and l4 lacks the word field. The bare 5 among the modules has to be skipped.
constexpr const char* kGrowthLessons = R"({"track":"growth","modules":[{"title":"Small Steps","module_id":"m1","lessons":[
  {"id":"l1","sentence":"Practice makes growth steady.","word":"practice","learning_goal":"be supportive","micro_action":"Try once."},
  {"id":"l2","sentence":"A plain day.","word":"day","learning_goal":"","micro_action":""},
  {"id":"l3","sentence":"   "},
  {"id":"l4","sentence":"No word field here."}]}, 5]})";

TEST_F(SentenceLookupTest, PsychologyLessonsExplainTheirSentences) {
    // The same track lies under two roots, with different sentences, so that the lookups reveal
    // which copy was read.
    write_bank_text("data/psychology/growth/growth_lessons.json", kGrowthLessons);
    write_bank_text("data/growth/growth_lessons.json", R"({"modules":[{"lessons":[{"sentence":"Legacy only."}]}]})");
    engine->settings.qbk_dictionary_load_psychology_bank_on_sentence_lookup_aaa = true;

    // Found despite changed case and punctuation, yet the meaning and the cards come from the
    // sentence as asked, not as stored.
    const eng::Dictionary record = engine->lookup_sentence_global_aaa("practice MAKES growth, steady", "en");
    EXPECT_TRUE(record.get("is_psychology_lesson").to_bool());
    EXPECT_EQ(record.get("psychology_lesson").as_dictionary().get("module_title"), eng::Variant("Small Steps"));
    EXPECT_EQ(record.get("localized_meaning"), eng::Variant("practice MAKES growth, steady"));
    // Each concept has another origin: "support" is found inside "supportive" in the goal,
    // "growth" in the sentence, and "practice" is the lesson's word.
    EXPECT_EQ(record.get("beginner_explanation"), eng::Variant("Concepts: support / growth / practice"));
    EXPECT_EQ(words_of(record), (std::vector<std::string>{"practice", "makes", "growth", "steady"}));
    // Three of the four lessons count, because the one with the blank sentence is dropped.
    EXPECT_EQ(engine->psychology_lessons().counts_by_track().get("growth"), eng::Variant(3));
    EXPECT_FALSE(engine->lookup_psychology_lesson_by_sentence("Legacy only.").size());  // the first root wins

    const eng::Dictionary fr = engine->lookup_sentence_global_aaa("Practice makes growth steady.", "fr");
    const std::string text = fr.get("localized_meaning").to_string();
    EXPECT_TRUE(eng::begins_with(text, "Sens de la leçon : ce message parle de « pratique »")) << text;
    // No known translation of the lesson's own sentence: no word-by-word line
    // (a concept sentence about growth is another sentence).
    EXPECT_TRUE(eng::ends_with(text, "\nExercice : Try once.")) << text;

    // With no known concept in the text, the lesson's own word serves as the concept. If the word
    // field is absent the default is "reflection", but a field that is present and empty gives no
    // concept at all.
    const eng::Dictionary plain = engine->lookup_psychology_lesson_by_sentence("a plain day");
    EXPECT_EQ(psychology_concepts_of(plain, "A plain day."), (std::vector<std::string>{"day"}));
    EXPECT_EQ(psychology_concepts_of(engine->lookup_psychology_lesson_by_sentence("No word field here."), "x"),
              (std::vector<std::string>{"reflection"}));
    EXPECT_TRUE(psychology_concepts_of({{"word", ""}}, "x").empty());
    EXPECT_EQ(psychology_lesson_meaning({{"word", ""}}, "x", "en", kBracketed).get("beginner_explanation"),
              eng::Variant("Concepts: "));
    // Seven concepts go in and five come out, in an order that is not the text's; growth and
    // wisdom are the two that fall away.
    const eng::Dictionary many{{"learning_goal", "wisdom growth listening effort communication confidence repair"}};
    EXPECT_EQ(psychology_concepts_of(many, ""),
              (std::vector<std::string>{"repair", "confidence", "communication", "effort", "listening"}));
    // A lesson with nothing but a word still yields every label, so the line for the important
    // point appears with nothing after it.
    const std::string ja = psychology_lesson_meaning({{"word", "support"}}, "x", "ja", kBracketed).get("localized_meaning").to_string();
    EXPECT_TRUE(eng::begins_with(ja, "レッスンの意味：")) << ja;
    EXPECT_TRUE(eng::contains(ja, "\n大切なこと: \n")) << ja;
}

TEST_F(SentenceLookupTest, APsychologyBankSwitchedOffStaysOffForThisEngine) {
    write_bank_text("data/psychology/growth/growth_lessons.json", kGrowthLessons);
    // The bank file exists and loading on lookup is on, so the empty answer can come only from the
    // curriculum switch.
    engine->settings.qbk_dictionary_load_psychology_bank_on_sentence_lookup_aaa = true;
    engine->settings.psychology_curriculum_dictionary_enabled = false;
    EXPECT_TRUE(engine->lookup_psychology_lesson_by_sentence("Practice makes growth steady.").empty());
    // The first lookup settled the matter for this engine: switching the curriculum on later does
    // not trigger a load, so the setting has to be right before any lookup.
    engine->settings.psychology_curriculum_dictionary_enabled = true;
    EXPECT_TRUE(engine->lookup_psychology_lesson_by_sentence("Practice makes growth steady.").empty());
}

}  // namespace
}  // namespace dictionary_test
