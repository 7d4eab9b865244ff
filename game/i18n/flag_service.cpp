/*
 * Turns a country or locale code into a flag texture. A locale is first reduced to a country code,
 * unless the caller gives a hint, and both ways then meet in get_flag_texture_for_cc. That method
 * normalises the code, looks in the cache and only on a miss goes to the picture files, the
 * fallback country and finally the drawn placeholder. The cache is the state that lookups change.
 */
#include "game/i18n/flag_service.h"

#include "engine/core/string_utils.h"
#include "engine/render/image.h"
#include "game/i18n/i18n_contract.h"

namespace game::i18n {

namespace {

struct LanguageCountry {
    const char* language;
    const char* country;
};

// Needed where language and country codes differ; a language outside this list is used as its own
// country code, cut to two characters. Entries are in lower case because they are compared with a
// lower-cased locale.
constexpr LanguageCountry kLanguageCountries[] = {{"fa", "ir"}, {"ar", "sa"}, {"en", "us"}, {"zh", "cn"}};

// A code names a file, so only letters, digits, "-" and "_" may make it up.
bool is_file_safe_code(const std::string& code) {
    if (code.empty()) return false;
    for (const char ch : code) {
        const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-' ||
                        ch == '_';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

void QBKFlagService::bind_members(eng::ClassInfo& c) {
    c.property("flags_base_path", &QBKFlagService::flags_base_path);
    c.property("fallback_cc", &QBKFlagService::fallback_cc);
    c.property("lowercase_filenames", &QBKFlagService::lowercase_filenames);
    c.property("debug_print", &QBKFlagService::debug_print);
    c.method(contract::get_flag_texture_for_locale, &QBKFlagService::get_flag_texture_for_locale,
             {"locale_code", "country_code_hint"}, {""});
    c.method(contract::get_flag_texture_for_cc, &QBKFlagService::get_flag_texture_for_cc, {"country_code"});
    c.method(contract::flag_path_for_cc, &QBKFlagService::flag_path_for_cc, {"country_code"});
    c.method(contract::has_flag, &QBKFlagService::has_flag, {"country_code"});
    c.method(contract::clear_cache, &QBKFlagService::clear_cache);
}

std::string QBKFlagService::country_for_locale(const std::string& locale_code) const {
    const std::string code = eng::to_lower(eng::trim(locale_code));
    if (code.empty()) return fallback_cc;
    const eng::PackedStringArray pieces = eng::split(code, "_");
    // "en_US" was lower-cased above and gives "us"; further pieces are ignored.
    if (pieces.size() >= 2) return pieces[1];
    for (const LanguageCountry& row : kLanguageCountries) {
        if (code == row.language) return row.country;
    }
    return code.substr(0, 2);
}

eng::Ref<eng::Texture2D> QBKFlagService::get_flag_texture_for_locale(const std::string& locale_code,
                                                                     const std::string& country_code_hint) {
    // A hint of blanks alone is trimmed away and counts as none, so the locale decides.
    const std::string hint = eng::to_lower(eng::trim(country_code_hint));
    return get_flag_texture_for_cc(hint.empty() ? country_for_locale(locale_code) : hint);
}

eng::Ref<eng::Texture2D> QBKFlagService::get_flag_texture_for_cc(const std::string& country_code) {
    // Normalised before the cache is searched, so "US" and " us " share one entry.
    std::string code = eng::to_lower(eng::trim(country_code));
    if (code.empty()) code = fallback_cc;
    if (const auto cached = cache_.find(code); cached != cache_.end()) return cached->second;
    eng::Ref<eng::Texture2D> texture = load_flag(code);
    // When the code asked for is the fallback itself, a second attempt would only repeat the
    // failed one.
    if (texture == nullptr && code != fallback_cc) texture = load_flag(fallback_cc);
    if (texture == nullptr) texture = eng::ImageTexture::create_from_image(placeholder_image());
    // Substitutes are stored too, so a missing picture is not searched for on each request; one
    // that appears later is picked up only after clear_cache.
    cache_[code] = texture;
    return texture;
}

eng::Ref<eng::Texture2D> QBKFlagService::load_flag(const std::string& code) const {
    if (!has_flag(code)) return nullptr;
    return eng::load_texture(flag_path_for_cc(code));
}

std::string QBKFlagService::flag_path_for_cc(const std::string& country_code) const {
    std::string code = eng::trim(country_code);
    if (lowercase_filenames) code = eng::to_lower(code);
    return flags_base_path + "/" + code + ".png";
}

bool QBKFlagService::has_flag(const std::string& country_code) const {
    // The characters are checked before a path is built: "../x" fails on its dots and slash, and
    // the file lookup is not reached.
    return is_file_safe_code(eng::trim(country_code)) && eng::texture_exists(flag_path_for_cc(country_code));
}

eng::Image QBKFlagService::placeholder_image() {
    constexpr int kWidth = 48, kHeight = 32;
    eng::Image image = eng::Image::create(kWidth, kHeight);
    image.fill(eng::Color(0.82, 0.82, 0.82, 1.0));
    const eng::Color black(0.0, 0.0, 0.0, 1.0);
    for (int x = 0; x < kWidth; ++x) {
        image.set_pixel(x, 0, black);
        // Rows 0 and 31 and columns 0 and 47 form the frame; the last index is one below the size.
        image.set_pixel(x, kHeight - 1, black);
    }
    for (int y = 0; y < kHeight; ++y) {
        image.set_pixel(0, y, black);
        image.set_pixel(kWidth - 1, y, black);
    }
    return image;
}

}  // namespace game::i18n
