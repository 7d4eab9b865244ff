// The normalised keys of the dictionary: the word key that keys every word
// store, and the two sentence keys. All are pure and thread-safe (the
// primary bank's worker thread calls word_key).
#pragma once

#include <string>
#include <string_view>

namespace game::dictionary {

// Trimmed, lower case, without ()[]{}"' and .,!?:; and only the first
// blank-separated word: " Hello, World! " gives "hello", "don't" gives
// "dont", "ice-cream" stays. Idempotent; may be empty.
std::string word_key(std::string_view raw_word);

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
