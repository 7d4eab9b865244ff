/*
 * Turns locale codes written in mixed ways into one canonical form, then splits that form into
 * language and region. normalize_locale_checked does the parsing; normalize_locale wraps it and
 * folds a refusal into the empty string, so a caller that must tell blank from refused needs the
 * checked one. locale_language and locale_region only cut at the first hyphen and rely on input
 * that was normalised before.
 */
#include "game/i18n/locale_code.h"

#include <algorithm>
#include <vector>

#include "engine/core/string_utils.h"

namespace game::i18n {

namespace {

constexpr std::size_t kMaxPieceLength = 8;

bool is_ascii_alnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string ascii_case(std::string text, bool upper) {
    for (char& c : text) {
        if (upper && c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if (!upper && c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

std::optional<std::string> normalize_locale_checked(std::string_view code) {
    std::string text = eng::trim(code);
    std::replace(text.begin(), text.end(), '_', '-');
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // Letting start equal the size covers a blank text and a trailing hyphen; end + 1 then steps
    // past the size and ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('-', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Pieces that are dropped later are checked too, so en-US-a.b is refused as a whole.
    for (const std::string& piece : pieces) {
        if (piece.size() > kMaxPieceLength || !std::all_of(piece.begin(), piece.end(), is_ascii_alnum)) {
            return std::nullopt;
        }
    }
    if (pieces.empty()) return std::string();
    std::string normalized = ascii_case(pieces[0], false);
    if (pieces.size() > 1) normalized += "-" + ascii_case(pieces[1], true);
    return normalized;
}

std::string normalize_locale(std::string_view code) { return normalize_locale_checked(code).value_or(""); }

std::string locale_key(std::string_view code) {
    std::string key = eng::to_lower(eng::trim(code));
    std::replace(key.begin(), key.end(), '_', '-');
    return key.empty() ? std::string("en") : key;
}

std::string locale_language(std::string_view normalized) {
    return std::string(normalized.substr(0, normalized.find('-')));
}

std::string locale_region(std::string_view normalized) {
    std::size_t hyphen = normalized.find('-');
    return hyphen == std::string_view::npos ? std::string() : std::string(normalized.substr(hyphen + 1));
}

bool is_rtl_language(std::string_view language) {
    return language == "ar" || language == "fa" || language == "ur" || language == "he";
}

}  // namespace game::i18n
