#include "game/hub/country_rows.h"

#include <array>
#include <utility>

namespace game::hub {

const std::vector<CountryRow>& country_rows() {
    static const std::vector<CountryRow> rows{
        {"Afghanistan", "AF"}, {"Algeria", "DZ"}, {"Argentina", "AR"}, {"Australia", "AU"}, {"Austria", "AT"},
        {"Bahrain", "BH"}, {"Belarus", "BY"}, {"Belgium", "BE"}, {"Bolivia", "BO"}, {"Brazil", "BR"},
        {"Canada", "CA"}, {"Chile", "CL"}, {"China", "CN"}, {"Colombia", "CO"}, {"Costa Rica", "CR"},
        {"Cuba", "CU"}, {"Dominican Republic", "DO"}, {"Ecuador", "EC"}, {"Egypt", "EG"}, {"El Salvador", "SV"},
        {"France", "FR"}, {"Germany", "DE"}, {"Guatemala", "GT"}, {"Honduras", "HN"}, {"Hong Kong", "HK"},
        {"India", "IN"}, {"Indonesia", "ID"}, {"Iran", "IR"}, {"Iraq", "IQ"}, {"Ireland", "IE"},
        {"Italy", "IT"}, {"Japan", "JP"}, {"Jordan", "JO"}, {"Kazakhstan", "KZ"}, {"Kuwait", "KW"},
        {"Lebanon", "LB"}, {"Luxembourg", "LU"}, {"Macao", "MO"}, {"Mexico", "MX"}, {"Monaco", "MC"},
        {"Morocco", "MA"}, {"Netherlands", "NL"}, {"New Zealand", "NZ"}, {"Nicaragua", "NI"}, {"Oman", "OM"},
        {"Pakistan", "PK"}, {"Palestine", "PS"}, {"Panama", "PA"}, {"Paraguay", "PY"}, {"Peru", "PE"},
        {"Portugal", "PT"}, {"Puerto Rico", "PR"}, {"Qatar", "QA"}, {"Russia", "RU"}, {"Saudi Arabia", "SA"},
        {"Singapore", "SG"}, {"South Korea", "KR"}, {"Spain", "ES"}, {"Switzerland", "CH"}, {"Syria", "SY"},
        {"Taiwan", "TW"}, {"Tajikistan", "TJ"}, {"Tunisia", "TN"}, {"Turkey", "TR"}, {"Ukraine", "UA"},
        {"United Arab Emirates", "AE"}, {"United Kingdom", "GB"}, {"United States", "US"}, {"Uruguay", "UY"},
        {"Venezuela", "VE"},
    };
    return rows;
}

std::string_view locale_for_country(std::string_view upper_code) {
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
    if (upper_code.size() != 2) return {};
    for (const auto& [locale, codes] : groups) {
        for (std::size_t at = 0; at + 2 <= codes.size(); at += 3) {
            if (codes.substr(at, 2) == upper_code) return locale;
        }
    }
    return {};
}

}  // namespace game::hub
