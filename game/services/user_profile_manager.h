// UserProfileManager: the player's profile record (identity, avatar,
// country, locale, age group, time zone, times) under the save store's key
// "profile". The setters change the profile in memory only; save_to_save
// writes it.
#pragma once

#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game::services {

class UserProfileManager : public eng::Node {
    ENG_CLASS(UserProfileManager, eng::Node)

    static constexpr const char* kGlobalName = "UserProfileManager";

    void load_from_save();
    void save_to_save();
    void reset_profile();

    void set_profile_value(const std::string& key, const eng::Variant& value);
    eng::Variant get_profile_value(const std::string& key, const eng::Variant& default_value = eng::Variant()) const;
    eng::Dictionary get_profile() const { return profile_; }

    void set_identity(const std::string& user_id, const std::string& display_name = "");
    void set_locale(const std::string& locale);
    void set_country(const std::string& country);
    void set_age_group(const std::string& age_group);

    static eng::Dictionary default_profile();

    void _ready() override { load_from_save(); }

private:
    static void bind_members(eng::ClassInfo& c);
    void change(const std::string& key, const eng::Variant& value);

    eng::Dictionary profile_ = default_profile();
};

}  // namespace game::services
