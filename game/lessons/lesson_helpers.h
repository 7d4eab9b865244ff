// Small lesson-engine rules that the generator core uses directly: word
// cleaning, the strict picture key of a word, the psychology track scene,
// the language rewrite of a scene around its word, and the lesson pack.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/variant.h"
#include "engine/scene/member_name.h"

namespace game::lessons {

// Trimmed, lower-cased, "_" and "-" as blanks, trimmed again.
std::string language_clean_word(std::string_view value);
// The parenting, career and educational-guidance tracks keep their own scene;
// every other mode gives "psychology_general".
std::string psychology_scene_for_mode(std::string_view mode);
// The word (blanks as "_"), else the fallback, else "apple"; lower case.
std::string strict_language_visual_key(std::string_view word, std::string_view fallback_scene_key = "");
eng::Dictionary force_language_scene_authority(const eng::Dictionary& scene, std::string_view word,
                                               std::string_view category, std::string_view sentence);
std::string repair_unresolved_alphabet_sentence(const eng::Dictionary& item, std::string_view sentence);
eng::Dictionary pack_from_life_message(const eng::Dictionary& item);
bool is_simple_world_mode(std::string_view mode);
// Writes one value under every key of a family.
void set_keys(eng::Dictionary& unit, std::initializer_list<eng::KeyName> keys, const eng::Variant& value);
// A picture root setting trimmed, with "/" separators and no trailing "/".
std::string picture_root_text(std::string_view root);
// |value| mod n for any 64-bit value (the smallest included); 0 when n <= 0.
std::int64_t abs_mod(std::int64_t value, std::int64_t n);
// The whole-number part of a JSON number, or a text holding a whole number;
// nothing for other values, NaN, infinities and reals beyond 64 bits.
std::optional<std::int64_t> whole_number_of(const eng::Variant& value);

}  // namespace game::lessons
