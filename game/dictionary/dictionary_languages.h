// The 13 dictionary languages and the reduction of any locale code to one.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace game::dictionary {

// Every loop over languages in the dictionary follows this order.
inline constexpr std::array<std::string_view, 13> kLanguageCodes{"en", "fa", "ar", "fr", "es", "de", "tr",
                                                                 "ru", "uk", "zh", "ja", "hi", "ko"};

bool is_dictionary_language(std::string_view code);

// "fa-IR" and "fa_IR" give "fa"; empty, "auto" and codes outside the 13 give "en".
std::string clean_locale(std::string_view locale_code);

}  // namespace game::dictionary
