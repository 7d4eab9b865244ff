/*
 * Checks the text of the account form, one function for each kind of field, and reports the first
 * field that fails. first_form_problem walks the fields in a fixed order and pairs the failing row
 * with a text key, so the player is told of one problem at a time. Nothing is changed or stored
 * here, and the current date is passed in by the caller.
 */
#include "game/account/form_checks.h"

#include <algorithm>
#include <cctype>

#include "engine/core/string_utils.h"
#include "engine/core/utf8.h"
#include "game/account/account_screens.h"
#include "game/account/profile_text_caps.h"

namespace game::account {

namespace {

constexpr int kMinPhoneDigits = 6, kMaxPhoneDigits = 15;
constexpr int kOldestBirthYear = 1900;

// The century rule matters within the accepted years: 1900 is no leap year, 2000 is one.
bool is_leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, as it indexes the array; birth_date_problem tests it first.
    return month == 2 && is_leap(year) ? 29 : days[month - 1];
}

}  // namespace

bool is_name_text(const std::string& text) {
    // The limit counts letters, not bytes, so accented names are not cut short by their longer
    // encoding.
    if (eng::utf8::length(text) > kMaxNameLetters) return false;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = eng::utf8::next(text, pos);
        // U+2019 is the curly apostrophe that many keyboards put in for the straight one.
        if (!(eng::is_letter_or_mark(c) || c == U' ' || c == U'-' || c == U'\'' || c == U'.' || c == U'\u2019')) {
            return false;
        }
    }
    return true;
}

bool is_email_shape(const std::string& email) {
    if (email.size() > kMaxEmailLetters) return false;
    const std::size_t at = email.find('@');
    if (at == std::string::npos || at == 0 || email.find('@', at + 1) != std::string::npos) return false;
    const std::string domain = email.substr(at + 1);
    const std::size_t dot = domain.rfind('.');
    // At least one character must follow the last dot: in "a.b" the dot is at 1 and 1 + 2 is not
    // above 3, but in "a." it is above 2, so that domain is refused.
    if (dot == std::string::npos || dot == 0 || dot + 2 > domain.size() || domain.find("..") != std::string::npos) {
        return false;
    }
    // Taking each byte as unsigned keeps the bytes of non-English letters, 128 and up, from
    // comparing as negative and failing the test for blanks and control characters.
    return std::none_of(email.begin(), email.end(), [](unsigned char c) {
        return c <= ' ' || c == '<' || c == '>' || c == '(' || c == ')' || c == ',' || c == ';' || c == ':' ||
               c == '"' || c == '\\' || c == '[' || c == ']';
    });
}

bool is_phone_text(const std::string& text) {
    int digits = 0;
    // Only digits count towards the length. "+12 (34) 56" has six and passes, while "12+3456"
    // fails because a plus may stand only in front.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isdigit(c)) {
            ++digits;
        } else if (!(c == ' ' || c == '-' || c == '(' || c == ')' || (c == '+' && i == 0))) {
            return false;
        }
    }
    return digits >= kMinPhoneDigits && digits <= kMaxPhoneDigits;
}

std::string birth_date_problem(const std::string& text, const std::string& today) {
    // The length is tested first, so the fixed positions read here and below exist.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return "form_birth_date_check";
    // With these eight places known to be digits, std::stoi below cannot throw.
    for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return "form_birth_date_check";
    }
    const int year = std::stoi(text.substr(0, 4)), month = std::stoi(text.substr(5, 2)),
              day = std::stoi(text.substr(8, 2));
    // 2023-02-29 fails here because February 2023 has 28 days. This comes before the range check,
    // so an impossible date is named as such whatever its year.
    if (month < 1 || month > 12 || day < 1 || day > days_in_month(year, month)) return "form_birth_date_no_such_day";
    // Same fixed form, so text order is date order.
    if (year < kOldestBirthYear || text > today) return "form_birth_date_out_of_range";
    return {};
}

std::optional<FormProblem> first_form_problem(const FormFields& fields, const std::string& today) {
    if (!is_name_text(fields.first_name)) {
        return FormProblem{AccountForm::first_name, "form_first_name_letters"};
    }
    if (!is_name_text(fields.last_name)) {
        return FormProblem{AccountForm::last_name, "form_last_name_letters"};
    }
    if (!fields.email.empty() && !is_email_shape(fields.email)) {
        return FormProblem{AccountForm::email, "form_email_check"};
    }
    // The test for emptiness is needed: an empty text has no digits and would fail is_phone_text.
    // The names need no such test, since is_name_text accepts an empty text.
    if (!fields.phone.empty() && !is_phone_text(fields.phone)) {
        return FormProblem{AccountForm::phone, "form_phone_check"};
    }
    if (fields.birth_date.empty()) return std::nullopt;
    if (std::string problem = birth_date_problem(fields.birth_date, today); !problem.empty()) {
        return FormProblem{AccountForm::birth_date, std::move(problem)};
    }
    return std::nullopt;
}

}  // namespace game::account
