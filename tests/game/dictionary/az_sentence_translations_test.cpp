// The A to Z sentences translated in every language: the letter template
// carries the lesson's word, in the bank's translation where the bank has
// one, never a generated "Word = Word" text and never the rest of the
// English sentence.
#include <gtest/gtest.h>

#include "engine/core/string_utils.h"
#include "game/dictionary/dictionary_languages.h"
#include "game/dictionary/visual_dictionary_engine.h"
#include "game/dictionary/word_keys.h"
#include "game/lessons/az_word_bank.h"
#include "game/lessons/az_word_unit.h"

namespace dictionary_test {
namespace {

using game::dictionary::GlobalVisualDictionaryEngine;

struct AzSentence {
    std::string word, sentence;
};

// The bank's own letter sentences ("A is for Apple. I look at the picture
// and say Apple.") and the puzzles' template sentences, one of each per word.
std::vector<AzSentence> az_sentences() {
    std::vector<AzSentence> out;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        for (const eng::Variant& row : game::lessons::az_letter_rows(std::string(1, letter)))
            out.push_back({row.as_dictionary().get("word").to_string(), row.as_dictionary().get("sentence").to_string()});
    }
    for (std::int64_t i = 0; i < game::lessons::kAzLessonCount; ++i) {
        const eng::Dictionary unit = game::lessons::az_word_unit(i, {});
        out.push_back({unit.get("word").to_string(), unit.get("sentence").to_string()});
    }
    return out;
}

// The text after the first sentence, lower case, or "".
std::string rest_of(const std::string& sentence) {
    const std::size_t end = sentence.find_first_of(".!?");
    return end == std::string::npos ? std::string() : eng::to_lower(eng::trim(sentence.substr(end + 1)));
}

TEST(AzSentenceTranslations, TheLetterTemplateCarriesTheLessonWordInEveryLanguage) {
    GlobalVisualDictionaryEngine::reset_process_share();
    GlobalVisualDictionaryEngine engine;
    engine.build_kids_visual_seed();
    engine.load_kids_language_az_520_dictionary();
    ASSERT_TRUE(engine.kids_loaded());
    const std::vector<AzSentence> sentences = az_sentences();
    ASSERT_EQ(sentences.size(), 1040u);
    int letter_templates = 0, translated_words = 0;
    for (const AzSentence& az : sentences) {
        const std::string rest = rest_of(az.sentence);
        const bool letter_shape = az.sentence.find(" is for ") == 1;
        for (std::size_t l = 1; l < game::dictionary::kLanguageCodes.size(); ++l) {
            const std::string lang(game::dictionary::kLanguageCodes[l]);
            const std::string text = engine.translate_sentence_fallback(az.sentence, lang);
            SCOPED_TRACE(az.sentence + " | " + lang + " | " + text);
            EXPECT_EQ(text.find(" = "), std::string::npos);
            if (!rest.empty()) {
                EXPECT_EQ(eng::to_lower(text).find(rest.substr(0, rest.find_first_of(".!?"))), std::string::npos);
            }
            if (!letter_shape) continue;
            ++letter_templates;
            EXPECT_FALSE(text.empty());
            const std::string bank = engine.seed_translation(game::dictionary::word_key(az.word), lang);
            if (!bank.empty()) {
                ++translated_words;
                EXPECT_NE(text.find(bank), std::string::npos) << "bank: " << bank;
            } else {
                EXPECT_NE(text.find(az.word), std::string::npos);
            }
        }
    }
    EXPECT_GE(letter_templates, 520 * 12);  // every bank sentence, and the template ones
    EXPECT_GT(translated_words, letter_templates * 9 / 10);
    GlobalVisualDictionaryEngine::reset_process_share();
}

}  // namespace
}  // namespace dictionary_test
