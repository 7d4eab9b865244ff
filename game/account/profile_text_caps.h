// How long the profile's texts may be: as long as the account screen's
// fields take them and the screens show them. A text read from the profile
// file is cut there, so a file that holds a name of a megabyte costs no more
// to show than one of forty letters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace game::account {

inline constexpr std::size_t kMaxNameLetters = 40;
inline constexpr std::size_t kMaxEmailLetters = 254;
inline constexpr std::size_t kMaxPhoneLetters = 24;
inline constexpr std::size_t kMaxBirthDateLetters = 10;
inline constexpr std::size_t kMaxCountrySearchLetters = 60;
// The gender's drop-down items and the registration time stamp are shorter.
inline constexpr std::size_t kMaxShortTextLetters = 40;
// The ids the game makes (the uuid, "qbk_device_" or "qbk_user_" and 32 hex
// digits, "qbk_email_" and 64) are far shorter; a longer one is no id of ours.
inline constexpr std::size_t kMaxIdBytes = 128;

// The text of the profile section's `key` cut at that key's cap. An id
// (user_uuid, device_id, global_user_id, account_key) longer than
// kMaxIdBytes is refused whole, as "": a cut id would be another id, so the
// game makes or keeps its own. Other keys without a cap (codes) pass whole.
std::string capped_profile_text(std::string_view key, std::string text);

}  // namespace game::account
