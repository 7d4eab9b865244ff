// Built-in translations of the sentence shapes the lessons put on the
// puzzle, into the twelve languages other than English.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace game::dictionary {

// A word's meaning in a language (the translation chain).
using WordMeaning = std::function<std::string(const std::string& word, const std::string& lang)>;

// A sentence's stored translation in a language (the banks), or empty.
using SentenceTranslation = std::function<std::string(const std::string& sentence, const std::string& lang)>;

// The built-in translation of a sentence, or empty when none matches.
// `lang` is a cleaned dictionary language other than English. A letter
// sentence ("A is for Ant.") is translated by its template; the sentence that
// follows it by its stored translation, else a built-in one, else not at all.
std::string known_full_sentence_translation(std::string_view sentence, const std::string& lang, const WordMeaning& meaning,
                                           const SentenceTranslation& stored = {});
// Only the five templates, on a sentence clean key.
std::string language_sentence_template_translation(std::string_view key, const std::string& lang, const WordMeaning& meaning);
// The sentence itself for English, else the known translation.
std::string translate_sentence_fallback(std::string_view sentence, std::string_view locale, const WordMeaning& meaning,
                                        const SentenceTranslation& stored = {});

}  // namespace game::dictionary
