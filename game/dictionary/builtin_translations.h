// The built-in translation tables of the dictionary: the hard translation
// table, the extra translation pack and the core grammar map. Each row holds
// all 13 languages; look-ups hand out fresh copies.
#pragma once

#include <string_view>

#include "engine/core/variant.h"

namespace game::dictionary {

// Rows by exact word key; empty maps when the table has none.
eng::Dictionary hard_translation_row(std::string_view key);
eng::Dictionary extra_translation_row(std::string_view key);
eng::Dictionary core_grammar_row(std::string_view key);

}  // namespace game::dictionary
