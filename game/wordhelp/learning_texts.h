// The drawer's learning-text composers: one English word turned into lines
// of learning text in the drawer's language (meaning, sentence study, simple
// and grammar examples, useful words, idioms and the record's pronunciation
// aids). Pure text functions of the word, the language and the record.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/variant.h"

namespace game::wordhelp {

// The word in the language from the small local table, else `fallback`
// (also for English).
std::string local_word_13lang(std::string_view word, std::string_view fallback, std::string_view locale);
std::string useful_words_13lang(std::string_view word);
// "L is for D. I look at the picture and say D." in the language.
std::string sentence_meaning_13lang(std::string_view display, std::string_view local, std::string_view letter,
                                    std::string_view locale);
// That sentence glossed word by word; English glosses D with the record's English meaning.
std::string word_breakdown_13lang(std::string_view display, std::string_view local, std::string_view letter,
                                  std::string_view english_meaning, std::string_view locale);
std::string simple_example_13lang(std::string_view word, std::string_view display, std::string_view local,
                                  std::string_view locale);
std::string grammar_example_13lang(std::string_view word, std::string_view display, std::string_view local,
                                   std::string_view locale);
std::string english_idiom_for_group(std::string_view group, std::string_view word);
// The idiom line of the word's group in the language (Persian has its own lines).
std::string idiom_13lang(std::string_view word, std::string_view locale);
// An English idiom chosen by words of the sentence, a joiner in the language and its meaning.
std::string sentence_canadian_example(std::string_view sentence, std::string_view locale);

// Appends the trimmed line unless empty or equal to a kept line once bold
// markup, case and blanks are ignored.
void append_unique_learning_line(std::vector<std::string>& lines, std::string_view line);

// The full learning text of a word; `study_block` is the sentence study
// block ("" when there is no live sentence).
std::string build_examples_text(std::string_view clean_word, std::string_view big_word, const eng::Dictionary& record,
                                std::string_view study_block, std::string_view locale);

}  // namespace game::wordhelp
