// The one rule that keeps charts, sheets, posters, collages and catalogue
// pictures out of the puzzles, decided from the picture path alone.
#pragma once

#include <string_view>

#include "engine/core/variant.h"
#include "game/pictures/lower_text.h"

namespace game::pictures {

// True when the stripped, lower-case text holds any stripped, lower-case needle.
bool filename_has_any(std::string_view text, const eng::PackedStringArray& needles);
// The same test for a text and needles that are lower case already.
bool lower_text_has_any(std::string_view lower_text, const eng::PackedStringArray& lower_needles);
// True for a chart-like path (folders included).
bool is_chart_like_path(std::string_view path);
bool is_chart_like(const LowerText& path);

}  // namespace game::pictures
