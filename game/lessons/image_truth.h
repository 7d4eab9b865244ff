// Image truth: the visible subject a picture's path names ("eagle",
// "rabbit", "rain"), chosen by a fixed priority, with a fixed short
// sentence, so a lesson's word and sentence describe what the child sees.
// Plain path text only; no picture analysis.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/variant.h"

namespace game::lessons {

// Lower case, "\" as "/", . , ; : _ - + = ( ) [ ] as blanks, one blank around it.
std::string image_truth_normalized_text(std::string_view text);
// The alias, normalised and trimmed, between blanks of the normalised text.
bool image_truth_text_has_alias(std::string_view normalized_text, std::string_view alias);
eng::PackedStringArray image_truth_subjects_from_text(std::string_view text);
std::string image_truth_select_subject(const eng::PackedStringArray& subjects, std::string_view fallback_word = "",
                                       std::string_view fallback_bucket = "");
std::string image_truth_sentence_for(std::string_view word, std::string_view mode = "language");
bool image_truth_has_any(std::string_view text, const eng::PackedStringArray& needles);
// word, sentence, reason, visible_subjects, image_truth_path.
eng::Dictionary image_truth_from_path(std::string_view path, std::string_view fallback_word = "",
                                      std::string_view fallback_bucket = "", std::string_view mode = "language");
// A copy whose word and sentence keys follow the picture.
eng::Dictionary apply_image_truth_to_payload(const eng::Dictionary& unit, std::string_view picture_path,
                                             std::string_view mode = "language");

}  // namespace game::lessons
