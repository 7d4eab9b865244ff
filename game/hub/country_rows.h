// The controller's country rows (name, upper-case code) and the interface
// locale of each country that has one. Emoji flags are formed from the code.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game::hub {

struct CountryRow {
    std::string_view name;
    std::string_view code;
};

const std::vector<CountryRow>& country_rows();
// The interface locale of an upper-case country code; empty when it has none.
std::string_view locale_for_country(std::string_view upper_code);

}  // namespace game::hub
