// The interface locale of each country that has one. The country rows
// themselves (names, codes, flags) are the shared country table's.
#pragma once

#include <string_view>

namespace game::hub {

// The interface locale of an upper-case country code; empty when it has none.
std::string_view locale_for_country(std::string_view upper_code);
// One of the interface locales the countries give ("en", "fa", "es_MX", ...).
bool is_interface_locale(std::string_view locale);
// The first country that takes an interface locale; empty for any other text.
std::string_view first_country_for_locale(std::string_view locale);

}  // namespace game::hub
