// Two payload conventions every world shares: the highlight record of a
// lesson's one focus word, and the sentence-free form of a simple world's
// payload (every sentence, token, hint and highlight key blanked).
#pragma once

#include <string>
#include <string_view>

#include "engine/core/variant.h"

namespace game::lessons {

inline constexpr std::string_view AGE_BAND_A = "A_4_6";
inline constexpr std::string_view AGE_BAND_B = "B_7_10";

// Trimmed, lower-cased, without . , ! ?, "_" and "-" as blanks, trimmed again.
std::string smart_highlight_clean(std::string_view value);
// The 18 highlight keys; empty when neither the focus word nor the word
// after " is for " in the sentence gives a key.
eng::Dictionary build_smart_highlight_meta(std::string_view focus_word, std::string_view sentence,
                                           std::string_view mode = "language");
eng::Dictionary apply_smart_highlight_meta(const eng::Dictionary& payload, std::string_view focus_word,
                                           std::string_view sentence, std::string_view mode = "language");
// A copy; in a simple world (and with the rewrite enabled) the 25
// sentence-free keys are written over it.
eng::Dictionary make_simple_world_sentence_free(const eng::Dictionary& payload, std::string_view mode,
                                                bool enabled = true);

}  // namespace game::lessons
