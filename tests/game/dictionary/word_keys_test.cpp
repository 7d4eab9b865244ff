/*
 * Pins down the plain text functions that the dictionary builds its keys and fallback texts from.
 * Words, sentences, locales and file names are each reduced to one normal form, so that different
 * spellings meet at the same entry. The lexicon tests then cover the built-in English definitions,
 * examples and related words, and the checks that tell a real translation from a filler. The
 * functions are called directly with no engine or bank, and most tests are tables of an input and
 * its exact result.
 */
#include <gtest/gtest.h>

#include "game/board/board_word_key.h"
#include "game/dictionary/bank_format.h"
#include "game/dictionary/dictionary_languages.h"
#include "game/dictionary/english_lexicon.h"
#include "game/dictionary/word_keys.h"

namespace dictionary_test {
namespace {

using namespace game::dictionary;

struct Case {
    const char* input;
    const char* expected;
};

// A key is in lower case in any of these scripts, with its blanks, tabs, line breaks and no-break
// spaces turned into underscores. Marks are dropped, but a hyphen inside a word stays. In "ice ,
// cream" the comma goes and the two blanks around it give one underscore, not two.
TEST(WordKey, CaseTable) {
    const Case cases[] = {
        {"  Hello, World!  ", "hello_world"}, {"(Apple)", "apple"},   {"{Cat}", "cat"},         {"don't", "dont"},
        {"ice-cream", "ice-cream"},         {"good morning", "good_morning"}, {"", ""},        {"   ", ""},
        {"?!", ""},                         {"\"Zebra\".", "zebra"}, {"two\twords", "two_words"}, {"line\nbreak", "line_break"},
        {"ÉCOLE", "école"},                 {"don\u2019t", "dont"},   {"[x]-ray", "x-ray"},     {"ПРИВЕТ", "привет"},
        {"Ice_Cream", "ice_cream"},         {"ice , cream", "ice_cream"}, {"a\u00a0b", "a_b"},  {"tea.", "tea"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(word_key(c.input), c.expected) << c.input;
        // Keys are passed through word_key again by code that cannot tell whether it holds a key
        // or a raw word, so a second pass must change nothing.
        EXPECT_EQ(word_key(word_key(c.input)), word_key(c.input)) << "idempotent: " << c.input;
    }
}

// A long press hands over the board's cleaned label; its word key must be the
// key of the bank word the piece shows, so the press always finds the entry.
TEST(WordKey, LongPressedWordFindsTheBankWordOfItsPiece) {
    struct PressCase {
        const char* label;
        const char* bank_word;
        const char* key;
    };
    // The label column is what a piece shows, with its own case, marks and line breaks; both
    // columns must end at the same key. In "ice 4 cream" the lone digit has to vanish too, or the
    // key would miss "ice_cream".
    const PressCase cases[] = {
        {"Ice cream", "ice cream", "ice_cream"},  {"ice\ncream", "ice_cream", "ice_cream"},
        {"Don't!", "don't", "dont"},              {"Don\u2019t", "don't", "dont"},
        {"Mother-in-law,", "mother-in-law", "mother-in-law"}, {"Café", "café", "café"},
        {"Teddy bear.", "teddy bear", "teddy_bear"}, {"ÇA VA?", "ça va", "ça_va"},
        {"ЯБЛОКО", "яблоко", "яблоко"},           {"सेब", "सेब", "सेब"},
        {"\"Apple\"", "apple", "apple"},         {"ice 4 cream", "ice cream", "ice_cream"},
    };
    for (const PressCase& c : cases) {
        EXPECT_EQ(word_key(game::board::dictionary_word_key(c.label)), c.key) << c.label;
        EXPECT_EQ(word_key(c.bank_word), c.key) << c.bank_word;
    }
}

// Unlike word_key, which joins "don't" into "dont", a sentence key puts a blank in place of the
// apostrophe. It keeps hyphens, underscores and slashes, while sentence_clean_key turns the first
// two into blanks as well.
TEST(WordKey, SentenceKeysKeepScriptsAndDropMarks) {
    EXPECT_EQ(sentence_key("Did you know? Growth is built through practice, reflection, and steady support."),
              "did you know growth is built through practice reflection and steady support");
    EXPECT_EQ(sentence_key("don't"), "don t");
    EXPECT_EQ(sentence_key("  well-being_2 / (x)  "), "well-being_2 / x");
    EXPECT_EQ(sentence_clean_key("A is for Apple. I-see_it!"), "a is for apple i see it");
}

// The text is trimmed, put in lower case and cut at "-" or "_", and a code outside the
// dictionary's languages gives "en"; that is why "pt-BR" does not stay "pt". A leading separator
// is skipped, so "-fa" is still "fa", while a separator alone leaves nothing and falls back to
// "en".
TEST(CleanLocale, CaseTable) {
    const Case cases[] = {{"", "en"},     {"  AUTO ", "en"}, {"xx", "en"}, {"pt-BR", "en"}, {"-", "en"},
                          {"zh_TW", "zh"}, {"Fa", "fa"},      {"fa-IR", "fa"}, {"-fa", "fa"}, {"en_US", "en"},
                          {"es-MX", "es"}, {"_", "en"},       {"ko", "ko"}};
    for (const Case& c : cases) EXPECT_EQ(clean_locale(c.input), c.expected) << c.input;
}

// The result is a guess by spelling, not a checked word: "making" gives "mak" and "classes" gives
// "classe". Callers have to look the candidate up before they use it. Irregular forms such as
// "was" and "mice" have their own answers, and "sing" and "class" must not lose endings that
// belong to the word.
TEST(LightBaseCandidate, CaseTable) {
    const Case cases[] = {{"flies", "fly"},   {"tried", "try"},     {"hopped", "hop"},   {"sing", "sing"},
                          {"running", "run"}, {"making", "mak"},    {"classes", "classe"}, {"boxes", "box"},
                          {"class", "class"}, {"was", "be"},        {"people", "people"}, {"mice", "mouse"},
                          {"", ""},           {"cats", "cat"},      {"helped", "help"}};
    for (const Case& c : cases) EXPECT_EQ(light_base_candidate(c.input), c.expected) << c.input;
}

TEST(EnglishLexicon, GenericDefinitionsAndPlaceholders) {
    EXPECT_EQ(final_generic_english_definition("x"), "the letter X in the English alphabet");
    // The definition hangs on the exact key: "frogs" has one here, while "frog" gives an empty
    // text that the caller must handle.
    EXPECT_EQ(final_generic_english_definition("frogs"), "a small animal that can jump and usually lives near water");
    EXPECT_EQ(final_generic_english_definition("frog"), "");
    EXPECT_TRUE(is_placeholder_english("  A Naming Word  "));
    // This filler phrase counts anywhere in a longer text, whatever its case, and an empty text
    // counts as a placeholder too.
    EXPECT_TRUE(is_placeholder_english("This is A USEFUL English word here"));
    EXPECT_TRUE(is_placeholder_english(""));
    EXPECT_FALSE(is_placeholder_english("An action word."));
    // Being one letter long is not enough to be explained as a letter: "a" shares its meaning with
    // "an", while "b" is described as a letter.
    EXPECT_EQ(generated_beginner_meaning("a"), generated_beginner_meaning("an"));
    EXPECT_EQ(generated_beginner_meaning("b"), "the letter B in the English alphabet");
}

// A translation that only repeats the English word is no translation, even with more text behind
// it, as in "radio station". For "en" the repetition is right, and "auto" and "pt-BR" count as
// English because clean_locale turns them into "en". An empty text is missing, not fake.
TEST(EnglishLexicon, SameAsEnglishAndContentWords) {
    EXPECT_TRUE(is_fake_same_as_english("Park", "park", "de"));
    EXPECT_TRUE(is_fake_same_as_english("radio station", "radio", "fr"));
    EXPECT_FALSE(is_fake_same_as_english("Park", "park", "en"));
    EXPECT_FALSE(is_fake_same_as_english("Park", "park", "auto"));
    EXPECT_FALSE(is_fake_same_as_english("Park", "park", "pt-BR"));
    EXPECT_FALSE(is_fake_same_as_english("", "park", "de"));
    EXPECT_FALSE(is_psychology_content_word("The"));
    EXPECT_TRUE(is_psychology_content_word("courage"));
    EXPECT_FALSE(is_psychology_content_word(""));
}

TEST(EnglishLexicon, GuessesAndExamples) {
    EXPECT_EQ(guess_category("school"), "school");
    EXPECT_EQ(guess_category("tree"), "basic");
    EXPECT_EQ(guess_emoji("basic"), "\U0001F524");
    EXPECT_EQ(guess_emoji("grammar"), "\U0001F524");
    EXPECT_EQ(guess_emoji("family"), "\U0001F468\u200D\U0001F469\u200D\U0001F467");
    EXPECT_TRUE(default_related_for_category("basic").empty());
    EXPECT_EQ(grammar_example_for_word("is"), "This is an apple. Grammar: subject + is + noun/adjective.");
    EXPECT_EQ(grammar_example_for_word("read"), "I read every day. Grammar: simple present action.");
    EXPECT_EQ(grammar_example_for_word("apple"), "This is an apple. Grammar: This is + noun.");
    EXPECT_EQ(grammar_example_for_word(""), "This is a word. Grammar: This is + noun.");
    EXPECT_EQ(second_example_for_word("owl", {}), "The owl can help me learn nature words.");
    EXPECT_EQ(second_example_for_word("rice", {}), "I can use the word rice in a simple sentence.");
    // The entry's own second example wins over the built ones, and it is trimmed.
    EXPECT_EQ(second_example_for_word("x", {{"example_2", " Own. "}}), "Own.");
    // A text of the form "word = meaning" is a generated filler, so it gives an empty result
    // instead of passing for French.
    EXPECT_EQ(release_safe_localized_value("ice_cream", "fr", "Ice Cream = a cold sweet"), "");
    EXPECT_EQ(release_safe_localized_value("cat", "fr", " chat "), "chat");
    // In English a placeholder is replaced by a definition, here one that
    // final_generic_english_definition does not have under "frog".
    EXPECT_EQ(release_safe_localized_value("frog", "en", "a naming word"),
              "a small animal that can jump and usually lives near water");
}

TEST(EnglishLexicon, SmartRelatedDropsTheKeyAndKeepsFirstWords) {
    EXPECT_EQ(smart_related("continue"), (std::vector<std::string>{"carry", "keep", "go", "start"}));
    EXPECT_EQ(smart_related("frogs"), (std::vector<std::string>{"animal", "toad", "pond", "jump", "water"}));
    EXPECT_TRUE(smart_related("zzz").empty());
}

// Folders with either kind of slash, the extension and the copy marks are all removed, in any
// case. The marks can be stacked: "words_v2_min" loses "_min" first and then its trailing digit,
// so it meets "words_v12" at "words_v". Files of one family count as copies, and the engine
// accepts only the first it registers.
TEST(FileFamily, CopiesShareAFamily) {
    const Case cases[] = {{"Bank Copy.JSON", "bank"},
                          {"x_backup_copy.json", "x"},
                          {"quillbrook_full_merged_13lang_comprehensive (2).json", "quillbrook_full_merged_13lang_comprehensive"},
                          {"words_v2_min.json", "words_v"},
                          {"words_v12.json", "words_v"},
                          {"a/bank.json", "bank"},
                          {" C:\\data\\b\\bank.json ", "bank"}};
    for (const Case& c : cases) EXPECT_EQ(file_family_key(c.input), c.expected) << c.input;
}

}  // namespace
}  // namespace dictionary_test
