/*
 * Maps countries to interface locales and back by scanning one static table, in which each locale
 * is paired with a string of two-letter country codes; returned views point into its literals, so
 * they outlast the caller's argument.
 */
#include "game/hub/country_rows.h"

#include <array>
#include <utility>

namespace game::hub {

namespace {

// Each interface locale with the countries that take it.
const std::array<std::pair<std::string_view, std::string_view>, 13>& locale_groups() {
    static const std::array<std::pair<std::string_view, std::string_view>, 13> groups{{
        {"en", "CA US GB IE AU NZ"},
        {"fa", "IR AF TJ"},
        {"zh", "CN TW HK MO SG"},
        {"hi", "IN"},
        {"ur", "PK"},
        {"tr", "TR"},
        {"ru", "RU BY KZ"},
        {"de", "DE AT CH"},
        {"ja", "JP"},
        {"fr", "FR BE LU MC"},
        {"ar", "SA AE QA OM KW BH EG DZ MA TN IQ JO LB SY PS"},
        {"es_MX", "MX"},
        {"es", "ES AR CO CL PE VE UY PY EC BO CR CU DO GT HN NI PA SV PR"},
    }};
    return groups;
}

}  // namespace

bool is_interface_locale(std::string_view locale) {
    for (const auto& group : locale_groups()) {
        if (group.first == locale) return true;
    }
    return false;
}

std::string_view first_country_for_locale(std::string_view locale) {
    for (const auto& group : locale_groups()) {
        // The first code listed stands for the locale, so reordering a group changes this result:
        // "en" gives CA.
        if (group.first == locale) return group.second.substr(0, 2);
    }
    return {};
}

std::string_view locale_for_country(std::string_view upper_code) {
    if (upper_code.size() != 2) return {};
    for (const auto& [locale, codes] : locale_groups()) {
        // A code and its space take three characters, hence the step. "IR AF TJ" has 8 characters,
        // so the last code at 6 still passes, as 6 + 2 = 8.
        for (std::size_t at = 0; at + 2 <= codes.size(); at += 3) {
            if (codes.substr(at, 2) == upper_code) return locale;
        }
    }
    return {};
}

}  // namespace game::hub
