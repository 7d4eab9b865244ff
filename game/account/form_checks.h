// What SAVE checks of the account form before it keeps anything. Every field
// may stay empty; a field that holds text must have its field's form, so a
// slip of the finger is caught while the player can still see it.
#pragma once

#include <optional>
#include <string>

#include "game/account/registration_record.h"

namespace game::account {

struct FormProblem {
    int row;              // AccountForm::Row of the field
    std::string text_key;  // the interface text that tells the player, briefly and kindly
};

// The first field (in form order) whose text has not its field's form.
// `today` is "YYYY-MM-DD"; a birth date after it is refused.
std::optional<FormProblem> first_form_problem(const FormFields& fields, const std::string& today);

bool is_name_text(const std::string& text);
bool is_email_shape(const std::string& normalized_email);
bool is_phone_text(const std::string& text);
// The interface text that tells what is wrong with a birth date, or empty
// for a real date that is neither in the future nor before 1900.
std::string birth_date_problem(const std::string& text, const std::string& today);

}  // namespace game::account
