/*
 * Reduces a locale code to a dictionary language by trimming, lower-casing and cutting it at the
 * separators, then testing what is left against kLanguageCodes.
 */
#include "game/dictionary/dictionary_languages.h"

#include <algorithm>

#include "engine/core/string_utils.h"

namespace game::dictionary {

bool is_dictionary_language(std::string_view code) {
    return std::find(kLanguageCodes.begin(), kLanguageCodes.end(), code) != kLanguageCodes.end();
}

namespace {

// The first non-empty piece at `separator`; the text itself when it holds none.
std::string first_piece(const std::string& text, std::string_view separator) {
    if (!eng::contains(text, separator)) return text;
    const eng::PackedStringArray pieces = eng::split(text, separator, false);
    return pieces.empty() ? std::string() : pieces[0];
}

}  // namespace

std::string clean_locale(std::string_view locale_code) {
    std::string code = eng::to_lower(eng::trim(locale_code));
    if (code.empty() || code == "auto") return "en";
    // The two cuts run in turn, so mixed forms work too: "fa_ir-x" gives "fa_ir", then "fa".
    code = first_piece(code, "-");
    code = first_piece(code, "_");
    return is_dictionary_language(code) ? code : "en";
}

}  // namespace game::dictionary
