/*
 * Registers a player's personal values with the log so that each is replaced by its mark. Both
 * overloads run the same field list and differ only in where they read a value from.
 */
#include "game/account/person_log_marks.h"

#include <array>
#include <functional>
#include <string_view>
#include <utility>

#include "engine/os/log_privacy.h"
#include "game/account/profile_file.h"

namespace game::account {

namespace {

// A key missing from this list is not registered, so a new personal field needs its own row.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kPersonFields{{
    {"first_name", "<name>"},
    {"last_name", "<name>"},
    {"email", "<email>"},
    {"phone", "<phone>"},
    {"birth_date", "<birth_date>"},
}};

void keep_each(const std::function<eng::Variant(std::string_view key)>& value_of) {
    for (const auto& [key, mark] : kPersonFields) {
        const eng::Variant value = value_of(key);
        // A field that is absent or holds something other than text is skipped.
        if (value.is_string()) eng::log::keep_out_of_log(value.as_string(), mark);
    }
}

}  // namespace

void keep_person_out_of_logs(const eng::Dictionary& profile_record) {
    keep_each([&](std::string_view key) { return profile_record.get(key); });
}

void keep_person_out_of_logs(const eng::ConfigFile& profile_file) {
    keep_each([&](std::string_view key) { return profile_file.get_value(kProfileSection, key); });
}

}  // namespace game::account
