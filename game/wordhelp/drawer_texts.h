// The drawer's languages and its own texts in each of them: the 13 language
// rows (code, own name, button caption, button fill), the loading and
// not-found texts, the search row texts and the learning-text labels.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/math_types.h"

namespace game::wordhelp {

struct DrawerLanguage {
    std::string_view code;
    std::string_view label;  // the language's own name
    std::string_view short_caption;
    eng::Color fill;         // the button's own fill (opacity 0.92)
};

const std::array<DrawerLanguage, 13>& drawer_languages();

// One of the 13 codes: trimmed, lower case, "-" as "_", region dropped;
// "", "auto" and unknown codes give "en".
std::string normalize_drawer_locale(std::string_view locale);
// The own name of the normalised code ("English" when none matches).
std::string drawer_language_name(std::string_view locale);
eng::Color drawer_language_color(std::string_view code);
// Persian and Arabic read right to left.
bool drawer_locale_is_rtl(std::string_view code);

std::string drawer_loading_text(std::string_view code);
std::string drawer_not_found_text(std::string_view code);
// placeholder, button, hint, empty, searching, found, not_found,
// engine_missing, upgrade_engine; another key gives "".
std::string drawer_search_text(std::string_view key, std::string_view code);
// meaning, full_sentence, sentence_meaning, word_by_word, simple_example,
// grammar_example, useful_words, canadian_idiom, repeat, sound_chunks,
// tracing, mouth_hint; English and unknown keys give the key in title case.
std::string drawer_label_text(std::string_view key, std::string_view code);

}  // namespace game::wordhelp
