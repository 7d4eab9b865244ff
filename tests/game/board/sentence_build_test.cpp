// The texts of the closing sentence card as its words come in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/sentence_build.h"

namespace {

using game::board::sentence_build_steps;
using Texts = std::vector<std::string>;

TEST(SentenceBuild, EachWordComesWithThePunctuationAfterIt) {
    struct Case {
        const char* sentence;
        Texts words;
        Texts steps;
    };
    const Case cases[] = {
        {"A is for Apple. An apple grows.", {"A", "is", "for", "Apple", "An", "apple", "grows"},
         {"A", "A is", "A is for", "A is for Apple.", "A is for Apple. An", "A is for Apple. An apple",
          "A is for Apple. An apple grows."}},
        // A piece that carries two words, words in another case, blanks around a word.
        {"  Did you eat? Yes, I did!", {"did you", " eat ", "YES", "I", "did"},
         {"Did you", "Did you eat?", "Did you eat? Yes,", "Did you eat? Yes, I", "Did you eat? Yes, I did!"}},
        // A word inside another word is not the word: "a" is not the "a" of "Anna".
        {"Anna has a cat.", {"Anna", "has", "a", "cat"}, {"Anna", "Anna has", "Anna has a", "Anna has a cat."}},
        // A word that is not in the sentence: the words as they are, joined by blanks.
        {"The sun is hot.", {"The", "moon", "", "is"}, {"The", "The moon", "The moon is"}},
        {"", {"sun"}, {"sun"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        EXPECT_EQ(sentence_build_steps(c.sentence, c.words), c.steps);
    }
}

}  // namespace
