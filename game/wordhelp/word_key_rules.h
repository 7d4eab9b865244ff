// The controller's word keys and built-in English help for a word: the key
// every dictionary table of the controller is keyed by, the base key of a
// simple inflected form, and the one-line meaning, first example and idiom
// example shown when no table holds the word. All pure.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace game::wordhelp {

// Lower case, only a-z, "'" and "-" kept ("Ice cream" gives "icecream");
// three misspellings of "exercise" are mended. May be empty.
std::string normalize_dictionary_word(std::string_view raw_word);

// The first of the irregular base, the key itself and its stems ("stories"
// gives "story") that `is_known` accepts; else the key unchanged.
std::string dictionary_lookup_base_key(std::string_view word_key,
                                       const std::function<bool(const std::string&)>& is_known);

// One lower-case English definition line; a general line for unlisted words.
std::string fallback_dictionary_meaning(std::string_view word_key);
// One short English sentence using the word; a template for unlisted words.
std::string first_dictionary_example(std::string_view word_key);
// A Canadian idiom sentence for the word, by word group or first letter; never empty.
std::string idiom_dictionary_example(std::string_view word_key);

}  // namespace game::wordhelp
