// The registration record: the player's profile fields from the account
// form (each control read by reference), the progress and money of the
// controller, and the player's ids, always all 41 keys in one order.
#pragma once

#include <string>

#include "engine/core/variant.h"

namespace game::hub {
class StarlingmoorGameController;
}

namespace game::account {

struct AccountForm;

inline constexpr std::string_view kDefaultGender = "Prefer not to say";
inline constexpr int kYoungestAge = 7, kOldestAge = 120;

// The form's profile fields as the record keeps them; the record's defaults
// without a form.
struct FormFields {
    std::string first_name, last_name, email, phone, gender{kDefaultGender}, birth_date;
    int age = kYoungestAge;
};
FormFields read_form_fields(const AccountForm* form);

// Stamps the registration time when it is empty, refreshes the dollar
// amounts and makes missing ids.
eng::Dictionary build_registration_record(hub::StarlingmoorGameController& controller, const AccountForm* form);

// "YYYY-MM-DD HH:MM:SS" of the current UTC time.
std::string utc_stamp_now();

}  // namespace game::account
