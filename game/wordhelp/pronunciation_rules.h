// The pronunciation manager's word rules: the clip key a recording is named
// by, the canonical spoken word, the teaching line for system speech and the
// choice of a speech voice. All pure.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/variant.h"

namespace game::wordhelp {

// Lower case, blanks and "-" / "/" / "\" as "_", . , ! ? : ; removed, "_"
// runs collapsed, one leading and trailing "_" dropped ("Ice cream" gives
// "ice_cream"). Empty means no word.
std::string clean_audio_key(std::string_view word);
// "a" gives "A", "is" stays "is", "apple" gives "Apple", "go" stays "go".
std::string canonical_pronunciation_word(std::string_view raw_word);
// "Listen. Apple. Say Apple." and the grammar words' own lines; "" for no word.
std::string clear_word_tts_text(std::string_view raw_word);

// A voice of the platform: a plain id, or a record with "id" / "voice" /
// "name" and descriptive fields.
std::string voice_id_of(const eng::Variant& voice);
// The first voice naming a keyword (when preferred), else the first that does
// not say "male", else the first; "" for none.
std::string choose_voice(const std::vector<eng::Variant>& voices, bool prefer_keywords,
                         const std::vector<std::string>& keywords);

}  // namespace game::wordhelp
