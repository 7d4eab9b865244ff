// The word a long press hands to the dictionary: the piece's text made into a
// lower-case key that keeps the letters of every script.
#pragma once

#include <string>
#include <string_view>

namespace game::board {

// Trimmed; letters and combining marks of any script kept and lower-cased;
// the apostrophe (straight or typographic, both given as "'") and the hyphen
// kept; every inner run of white space, line breaks included, becomes one
// blank; digits and all other characters dropped. "Café" gives "café",
// "ice  cream" gives "ice cream", "42" gives "". The dictionary's word key
// of the result is the key of the word on the piece ("ice_cream", "dont").
std::string dictionary_word_key(std::string_view raw_word);

}  // namespace game::board
