// The normalised keys of the dictionary: the word key that keys every word
// store, and the two sentence keys. All are pure and thread-safe (the
// primary bank's worker thread calls word_key).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game::dictionary {

// Trimmed, lower case, without ()[]{}"' (nor the typographic apostrophe)
// and .,!?:;, every inner run of white space made one underscore:
// " Hello! " gives "hello", "don't" and "don’t" give "dont", "ice cream"
// and "Ice_Cream" give "ice_cream", "ice-cream" stays. Letters of every
// script are kept, so whatever the board's long press hands over finds the
// word it names. Idempotent; may be empty.
std::string word_key(std::string_view raw_word);

// The word key of the text's first word only: "Apple pie" gives "apple".
std::string leading_word_key(std::string_view text);

// True when a text only repeats the word of `key`, whole or in its first
// word: "Ice cream" repeats "ice_cream", "apple pie" repeats "apple". The
// tests that tell a real translation from the English word itself use it.
bool repeats_word_key(std::string_view text, std::string_view key);

// Every base form a word may stand for ("grows" -> "grow"), the word first.
std::vector<std::string> lemma_candidates(const std::string& word);

// Key of stored sentence translations and lesson sentences: lower case,
// punctuation, quotes and brackets read as blanks, blank runs collapsed.
std::string sentence_key(std::string_view raw_sentence);

// Key the built-in sentence translations match against: lower case, .,!?:;
// deleted, underscores and hyphens read as blanks, blank runs collapsed.
std::string sentence_clean_key(std::string_view value);

// Underscores as blanks, first letter of each word upper case ("ice_cream"
// gives "Ice Cream"): the display form of a word key.
std::string title_form(std::string_view word_key);

}  // namespace game::dictionary
