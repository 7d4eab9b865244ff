// The player's four ids: the installation's random user id (kept only in the
// profile file), the hashed device id, the global user id and the account
// key (e-mail form or guest form). Each is made once and kept in the
// profile section of the profile file; the last three are also held here.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/account/profile_file.h"

namespace game::account {

inline constexpr std::string_view kDevicePrefix = "qbk_device_";
inline constexpr std::string_view kUserPrefix = "qbk_user_";
inline constexpr std::string_view kEmailKeyPrefix = "qbk_email_";
inline constexpr std::string_view kGuestKeyPrefix = "qbk_guest_";

// A random version-4 UUID in lower-case hex from the secure random source.
std::string make_user_uuid();
// The operating system's unique device id, else its name, "-" and the model;
// it never leaves the machine except hashed into the device id.
std::string device_fingerprint();
std::string device_id_from_fingerprint(std::string_view fingerprint);
std::string global_user_id_from(std::string_view seed);
std::string email_account_key(std::string_view normalized_email);
std::string guest_account_key(std::string_view global_user_id);

class PlayerIdentity {
public:
    explicit PlayerIdentity(const ProfileFile& file) : file_(file) {}

    std::string account_key, device_id, global_user_id;
    // Whether an id made here is written to the file at once; a caller that
    // writes the whole profile with the ids right after leaves it to that write.
    bool save_made_ids = true;

    std::string get_or_make_user_uuid();
    std::string get_or_make_device_id();
    std::string get_or_make_global_user_id();
    // With an e-mail the key is (or becomes) its e-mail form and the global
    // user id follows it; without one a kept key stays, else a guest key.
    std::string get_or_make_account_key(std::string_view normalized_email);
    // Fills every blank id, then writes the three ids (and the saved e-mail,
    // normalised by `normalize_email`) back in one read-modify-write.
    void ensure_identity_fields_saved(std::string_view normalized_email,
                                      std::string (*normalize_email)(const std::string&));
    // The account key as saved, taken into the member; made when none is saved.
    std::string get_saved_account_key(std::string_view normalized_email);

private:
    // The member when set, else the saved value, else a new one made and saved.
    std::string kept_or_made(std::string& member, std::string_view key, const std::function<std::string()>& make);
    std::string saved_profile_text(std::string_view key) const;
    void save_profile_texts(std::initializer_list<std::pair<std::string_view, std::string>> entries) const;

    const ProfileFile& file_;
    std::string made_user_uuid_;  // one made here and not saved yet: asked again, the same
};

}  // namespace game::account
