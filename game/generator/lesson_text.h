// Lesson text helpers and the level policy: functions of their arguments
// that generation, the board hand-off and the lesson engines share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/variant.h"

namespace game::generator {

inline constexpr int LEVEL_MIN = 1;
inline constexpr int LEVEL_MAX = 4;
inline constexpr int FIRST_TEXT_CONTENT_PUZZLE_ID = 1;
inline constexpr int FIRST_GENERATED_VISUAL_PUZZLE_ID = 1;

// A requested level of 1..4 stays; otherwise the id (and past 500000 the age) decides.
int resolve_level(std::int64_t level, std::int64_t age, std::int64_t puzzle_id);
int level_for_progress(std::int64_t puzzle_id);

// Single blanks, "I can learn." when empty, a full stop unless it ends in . ! or ?.
std::string sanitize_sentence(std::string_view sentence);
// Without . ! ? , ; : and split at blanks; other characters and letter case stay.
eng::PackedStringArray tokenize_sentence(std::string_view sentence);
eng::PackedStringArray variant_to_packed_string_array(const eng::Variant& value);
std::string age_band_for(std::int64_t age);
std::string build_hint_text(const eng::PackedStringArray& tokens, std::int64_t level);
std::string build_explanation(const eng::Dictionary& pack, std::string_view sentence, std::int64_t level);
eng::Dictionary build_translation_pack(std::string_view sentence, std::string_view locale);
// The rendering of the built-in scenes that every generated lesson asks for
// (visual quality, lighting, composition, readability, safety, learning UI).
eng::Dictionary real_scene_style();

}  // namespace game::generator
