#include "game/pictures/chart_reject.h"

#include "engine/core/string_utils.h"

namespace game::pictures {

bool filename_has_any(std::string_view text, const eng::PackedStringArray& needles) {
    const std::string haystack = eng::to_lower(eng::trim(text));
    for (const std::string& raw : needles) {
        const std::string needle = eng::to_lower(eng::trim(raw));
        if (!needle.empty() && eng::contains(haystack, needle)) return true;
    }
    return false;
}

bool is_chart_like_path(std::string_view path) {
    static const eng::PackedStringArray kNeedles{"chart",    "poster",   "collage",      "worksheet",
                                                 "sheet",    "grid",     "catalog",      "dataset",
                                                 "table",    "category", "tags",         "metadata",
                                                 "contactsheet", "contact_sheet", "sprite", "atlas"};
    return filename_has_any(path, kNeedles);
}

}  // namespace game::pictures
