/*
 * Holds one profile record in memory and stamps it with times in Unix seconds. The record is
 * loaded when the node becomes ready; the setters tidy their input and pass it to change, which
 * stores it, renews updated_at and tells listeners. Nothing a setter does reaches the store until
 * save_to_save is called, while reset_profile saves by itself.
 */
#include "game/services/user_profile_manager.h"

#include <utility>

#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "game/i18n/locale_code.h"
#include "game/services/saved_state.h"
#include "game/services/services_contract.h"

namespace game::services {

namespace {

// Cut to whole seconds, so two changes within the same second can carry the same time.
std::int64_t now_unix() { return std::int64_t(eng::clock::unix_time()); }

}  // namespace

void UserProfileManager::bind_members(eng::ClassInfo& c) {
    c.method(contract::load_from_save, &UserProfileManager::load_from_save);
    c.method(contract::save_to_save, &UserProfileManager::save_to_save);
    c.method(contract::reset_profile, &UserProfileManager::reset_profile);
    c.method(contract::set_profile_value, &UserProfileManager::set_profile_value, {"key", "value"});
    c.method(contract::get_profile_value, &UserProfileManager::get_profile_value, {"key", "default_value"},
             {eng::Variant()});
    c.method(contract::get_profile, &UserProfileManager::get_profile);
    // The single default belongs to the last parameter, display_name.
    c.method(contract::set_identity, &UserProfileManager::set_identity, {"user_id", "display_name"}, {""});
    c.method(contract::set_locale, &UserProfileManager::set_locale, {"locale"});
    c.method(contract::set_country, &UserProfileManager::set_country, {"country"});
    c.method(contract::set_age_group, &UserProfileManager::set_age_group, {"age_group"});
    c.signal(contract::profile_loaded, {"profile"});
    c.signal(contract::profile_changed, {"key", "value"});
    c.signal(contract::profile_reset);
}

// Also the starting value of profile_, so the getters work before anything is loaded. A created_at
// of 0 means "not set yet" and is filled in by load_from_save.
eng::Dictionary UserProfileManager::default_profile() {
    return eng::Dictionary{{contract::user_id, ""}, {"display_name", ""}, {"avatar_id", ""},
                           {"country", ""},   {"locale", "en"},     {"age_group", ""},
                           {"timezone", ""},  {"created_at", 0},    {"updated_at", 0}};
}

void UserProfileManager::load_from_save() {
    // A saved record replaces the whole profile and is not merged with the defaults. Without one,
    // the profile in memory stays as it is.
    if (std::optional<eng::Dictionary> record = load_saved_record(*this, "profile")) profile_ = std::move(*record);
    // Gives a new profile, or a record without a usable time, its creation time. A positive one is
    // kept. The times set here are in memory only until the next save.
    if (profile_.get("created_at", 0).to_int() <= 0) profile_.set("created_at", now_unix());
    profile_.set("updated_at", now_unix());
    emit_signal(contract::profile_loaded, profile_);
}

void UserProfileManager::save_to_save() {
    profile_.set("updated_at", now_unix());
    save_values(*this, eng::Dictionary{{"profile", profile_}});
}

void UserProfileManager::reset_profile() {
    profile_ = default_profile();
    profile_.set("created_at", now_unix());
    profile_.set("updated_at", now_unix());
    // Saved before the signal, so listeners of profile_reset hear of it after the save call. No
    // profile_changed is sent for the single fields.
    save_to_save();
    emit_signal(contract::profile_reset);
}

// All setters go through here. The signal goes out after both writes, so a listener that reads the
// profile finds the new value. It is sent even when the value is the same as before, and not
// separately for updated_at.
void UserProfileManager::change(const std::string& key, const eng::Variant& value) {
    profile_.set(key, value);
    profile_.set("updated_at", now_unix());
    emit_signal(contract::profile_changed, key, value);
}

// Stores the value as given and accepts any key. The setters below also trim or normalise, so
// prefer them for their fields.
void UserProfileManager::set_profile_value(const std::string& key, const eng::Variant& value) { change(key, value); }

eng::Variant UserProfileManager::get_profile_value(const std::string& key, const eng::Variant& default_value) const {
    return profile_.get(key, default_value);
}

// Sends up to two profile_changed signals, the id first. A blank id is stored as empty, but a
// blank name keeps the old name, so the id can be set alone.
void UserProfileManager::set_identity(const std::string& user_id, const std::string& display_name) {
    change(contract::user_id, eng::trim(user_id));
    const std::string name = eng::trim(display_name);
    if (!name.empty()) change("display_name", name);
}

void UserProfileManager::set_locale(const std::string& locale) {
    change("locale", i18n::locale_key(locale));
}

// " us " is stored as "US".
void UserProfileManager::set_country(const std::string& country) { change("country", eng::to_upper(eng::trim(country))); }

void UserProfileManager::set_age_group(const std::string& age_group) { change("age_group", eng::trim(age_group)); }

}  // namespace game::services
