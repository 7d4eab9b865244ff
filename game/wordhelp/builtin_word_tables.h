// The controller's constant word tables for when banks and server give
// nothing: hard translations in 13 languages (the dictionary's own table,
// shared), English synonym hints, a second translation table in ten
// languages and an English meaning with an example. Look-ups hand out fresh
// copies; the tables never change.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/variant.h"

namespace game::wordhelp {

// Language code to text; empty maps for words a table lacks.
eng::Dictionary hard_translation_row(std::string_view word_key);
eng::Dictionary localized_meaning_row(std::string_view word_key);
// {"english_meaning", "example"}; empty for words the table lacks.
eng::Dictionary dictionary_entry_row(std::string_view word_key);
// Two or three English synonyms joined by ", "; empty when unlisted.
std::string english_synonym_hint(std::string_view word_key);

// Whether any of the three translation or entry tables holds the key (the
// synonym table takes no part).
bool builtin_tables_know(std::string_view word_key);

}  // namespace game::wordhelp
