/*
 * Searches lower-case text for any of a list of terms, as plain substrings without regard to word
 * borders. The chart test applies this idea to a fixed list of terms, and its path version cleans
 * the text before handing it on.
 */
#include "game/pictures/chart_reject.h"

#include "engine/core/string_utils.h"

namespace game::pictures {

bool filename_has_any(std::string_view text, const eng::PackedStringArray& needles) {
    const std::string haystack = eng::to_lower(eng::trim(text));
    for (const std::string& raw : needles) {
        const std::string needle = eng::to_lower(eng::trim(raw));
        // A blank needle is skipped because an empty string is found in any text and would make
        // the test true for all of them.
        if (!needle.empty() && eng::contains(haystack, needle)) return true;
    }
    return false;
}

// Converts nothing, so a needle with a capital can never match lower-case text.
bool lower_text_has_any(std::string_view lower_text, const eng::PackedStringArray& lower_needles) {
    for (const std::string& needle : lower_needles)
        if (!needle.empty() && lower_text.find(needle) != std::string_view::npos) return true;
    return false;
}

namespace {
const Needles& chart_needles() {
    static const Needles kNeedles{"chart",    "poster",   "collage",      "worksheet",
                                                 "sheet",    "grid",     "catalog",      "dataset",
                                                 "table",    "category", "tags",         "metadata",
                                                 "contactsheet", "contact_sheet", "sprite", "atlas"};
    return kNeedles;
}
}  // namespace

bool is_chart_like(const LowerText& path) { return path.contains_any(chart_needles()); }

// Lower-casing comes first, so "Animal_Poster.PNG" is tested as "animal_poster.png".
bool is_chart_like_path(std::string_view path) { return is_chart_like(LowerText(eng::to_lower(eng::trim(path)))); }

}  // namespace game::pictures
