// The one rule that keeps charts, sheets, posters, collages and catalogue
// pictures out of the puzzles, decided from the picture path alone.
#pragma once

#include <string_view>

#include "engine/core/variant.h"

namespace game::pictures {

// True when the stripped, lower-case text holds any stripped, lower-case needle.
bool filename_has_any(std::string_view text, const eng::PackedStringArray& needles);
// True for a chart-like path (folders included).
bool is_chart_like_path(std::string_view path);

}  // namespace game::pictures
