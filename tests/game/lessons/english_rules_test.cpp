/*
 * Pins down the English wording rules: word cleaning, article choice, plural detection, sentences
 * chosen by level and mode, and the repair of a finished sentence against its focus word. The
 * tests run tables of inputs through free functions, with no fixture or generator behind them.
 * Each later group leans on the earlier rules, so a changed article or plural can also show up as
 * a changed sentence.
 */
#include <gtest/gtest.h>

#include "game/lessons/english_rules.h"
#include "game/lessons/lesson_helpers.h"

namespace {

using namespace game::lessons;

TEST(EnglishRules, CleaningArticlesAndPlurals) {
    EXPECT_EQ(language_clean_word("  Zebra_Finch "), "zebra finch");
    EXPECT_EQ(language_clean_word("ice-cream"), "ice cream");
    EXPECT_EQ(language_capitalize_word("zebra_finch"), "Zebra finch");

    // The two expectations are separate rules. "fruits" gets the article "a", yet its phrase is
    // the bare plural, so the phrase cannot be made by just joining article and word. An empty
    // word falls back to "a word", and "River" is lower-cased inside the phrase.
    const struct {
        const char* word;
        const char* article;
        const char* phrase;
    } articles[] = {
        {"apple", "an", "an apple"}, {"sun", "the", "the sun"}, {"umbrella", "an", "an umbrella"},
        {"", "a", "a word"},         {"water", "", "water"},    {"River", "the", "the river"},
        {"fruits", "a", "fruits"},   {"robot", "a", "a robot"},
        // By sound, not letter; mass nouns and singular words in "s" stay right.
        {"unicorn", "a", "a unicorn"}, {"unicycle", "a", "a unicycle"}, {"uniform", "a", "a uniform"},
        {"hour", "an", "an hour"},     {"igloo", "an", "an igloo"},     {"bread", "", "bread"},
        {"rice", "", "rice"},          {"bus", "a", "a bus"},           {"octopus", "an", "an octopus"},
    };
    for (const auto& c : articles) {
        EXPECT_EQ(language_article(c.word), c.article) << c.word;
        EXPECT_EQ(language_object_phrase(c.word), c.phrase) << c.word;
    }
    // A final "s" does not decide the answer: "bus" and "news" are singular, while "children" is
    // plural without one.
    const struct {
        const char* word;
        bool plural;
    } plurals[] = {
        {"bus", false}, {"octopus", false}, {"cactus", false}, {"glass", false}, {"news", false},
        {"children", true}, {"shoes", true},   {"progress", false}, {"", false},
    };
    for (const auto& c : plurals) EXPECT_EQ(language_is_plural_word(c.word), c.plural) << c.word;
}

TEST(EnglishRules, NaturalSentenceByLevelAndWorld) {
    const struct {
        const char* word;
        int level;
        const char* mode;
        const char* sentence;
    } cases[] = {
        {"eagle", 1, "language", "I see an eagle."},
        {"bank", 1, "language", "I go to the bank."},
        {"robot", 1, "language", "I see a robot."},
        {"robot", 2, "language", "I can learn about a robot."},
        {"robot", 3, "language", "Robot helps me learn new words."},
        {"robot", 4, "language", "I use a robot to build strong English."},
        {"owls", 1, "simple_birds", "These are owls."},
        {"", 1, "simple_birds", "I see a word."},
        {"music", 1, "simple_nature", "I see music."},
        {"patience", 2, "psychology_teen", "Patience helps us grow."},
        {"cat", 3, "language", "I see a cat."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(language_natural_object_sentence(c.word, c.level, c.mode), c.sentence) << c.word << " " << c.level;
    // Language and psychology worlds have no everyday sentence for a word without a row.
    EXPECT_EQ(language_daily_sentence("robot", 1, "language"), "");
    EXPECT_EQ(language_daily_sentence("robot", 1, "simple_general"), "I see a robot.");
}

TEST(EnglishRules, PolishRepairsTheSentenceForItsFocusWord) {
    const struct {
        const char* sentence;
        const char* focus;
        const char* mode;
        const char* expected;
    } cases[] = {
        {"This is a flowers.", "flowers", "language", "These are flowers."},
        {"This is music.", "music", "language", "I see music."},
        {"I see a health.", "health", "language", "I see health."},
        {"I see a water.", "water", "language", "I drink water."},
        {"I is for ice.", "ice", "language", "The letter I is for ice."},
        {"i is for ice", "ice", "language", "I is for ice."},
        {"I see clouds.", "bank", "language", "I see clouds."},
        {"This is a fruits.", "", "language", "These are fruits."},
        {"  ", "eagle", "language", "I see an eagle."},
        {"I like owls", "owl", "simple_birds", "I see an owl."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(language_polish_sentence(c.sentence, c.focus, 1, c.mode), c.expected) << c.sentence;
    EXPECT_EQ(language_build_payload_sentence("robot", "", 2), "I can learn about a robot.");
}

}  // namespace
