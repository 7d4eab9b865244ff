// Locale codes of the localisation service: trimmed, underscores read as
// hyphens, empty pieces dropped; the first piece in lower case is the
// language, an optional second piece in upper case the region, later pieces
// are dropped (en_us gives en-US, zh_Hans_CN gives zh-HANS).
//
// A code names files in the per-user folder and comes from the server and
// from files, so a code is accepted only when every piece is 1 to 8 ASCII
// letters or digits; anything else is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game::i18n {

// The normalised code; "" for a blank code (or one of hyphens only);
// nothing when a piece holds another character or is too long.
std::optional<std::string> normalize_locale_checked(std::string_view code);
// The normalised code, "" for blank and refused codes alike.
std::string normalize_locale(std::string_view code);

// The looser key the kernel, the voices and the profile keep a locale under:
// trimmed, lower case, underscores read as hyphens, every piece kept and
// nothing refused; "en" for a blank code.
std::string locale_key(std::string_view code);

// The language and region of an already normalised code.
std::string locale_language(std::string_view normalized);
std::string locale_region(std::string_view normalized);
// ar, fa, ur and he are written right to left.
bool is_rtl_language(std::string_view language);

}  // namespace game::i18n
