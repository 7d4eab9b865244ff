/*
 * Makes, keeps and saves the player's ids, which build on one another. Without an e-mail, the
 * random user id seeds the global user id, which in turn seeds the guest account key. With an
 * e-mail the direction turns round: the e-mail gives the account key, and that key seeds the
 * global user id. Lookups prefer the held member, then the profile file, and make a new value
 * last.
 */
#include "game/account/player_identity.h"

#include <ctime>

#include "engine/core/string_utils.h"
#include "engine/os/crypto.h"
#include "engine/os/log.h"
#include "engine/os/system.h"
#include "game/account/profile_text_caps.h"

namespace game::account {

namespace {

// Keeps the first 32 of 64 hex digits, which is 128 bits of the hash.
std::string short_digest(std::string_view text) { return eng::crypto::sha256_hex(text).substr(0, 32); }

std::string utc_now_text() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

}  // namespace

std::string make_user_uuid() {
    std::string bytes = eng::crypto::random_bytes(16).value_or(std::string());
    if (bytes.size() != 16) return {};
    // The high half of this byte becomes 4, the UUID version: 0xAB turns into 0x4B. The next line
    // sets the top two bits of byte 8 to binary 10, the variant, so 0xFF turns into 0xBF.
    bytes[6] = char((std::uint8_t(bytes[6]) & 0x0F) | 0x40);
    bytes[8] = char((std::uint8_t(bytes[8]) & 0x3F) | 0x80);
    const std::string hex = eng::crypto::hex_encode(bytes);
    // The 32 hex digits are cut 8-4-4-4-12, which makes 36 characters with the hyphens.
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}

std::string device_fingerprint() {
    const std::string unique = eng::system::device_unique_id();
    if (!unique.empty()) return unique;
    return eng::system::os_name() + "-" + eng::system::device_model();
}

std::string device_id_from_fingerprint(std::string_view fingerprint) {
    std::string raw = eng::trim(fingerprint);
    // This fallback contains the current second, so later calls give different ids; the result has
    // to be kept rather than computed again.
    if (raw.empty()) raw = eng::system::os_name() + "|" + utc_now_text();
    return std::string(kDevicePrefix) + short_digest(raw);
}

std::string global_user_id_from(std::string_view seed) { return std::string(kUserPrefix) + short_digest(seed); }

std::string email_account_key(std::string_view normalized_email) {
    // The e-mail form keeps all 64 hex digits, unlike the shortened guest form.
    return std::string(kEmailKeyPrefix) + eng::crypto::sha256_hex(normalized_email);
}

std::string guest_account_key(std::string_view global_user_id) {
    return std::string(kGuestKeyPrefix) + short_digest(global_user_id);
}

std::string PlayerIdentity::saved_profile_text(std::string_view key) const {
    return eng::trim(capped_profile_text(key, file_.value(kProfileSection, key, "").to_string()));
}

// Written behind the frame: the game's later reads take the waiting contents.
void PlayerIdentity::save_profile_texts(std::initializer_list<std::pair<std::string_view, std::string>> entries) const {
    file_.update_behind(
        [&](eng::ConfigFile& contents) {
            for (const auto& [key, text] : entries) contents.set_value(kProfileSection, key, text);
        },
        [](bool written) {
            if (!written) eng::log::warning("[PlayerIdentity] the player's ids could not be saved");
        });
}

std::string PlayerIdentity::get_or_make_user_uuid() {
    const std::string saved = saved_profile_text("user_uuid");
    if (!saved.empty()) return saved;
    // Holding the made id keeps repeated calls consistent even when it is not saved. An empty
    // result from a failed random source is not held as made, so the next call tries again.
    if (made_user_uuid_.empty()) {
        made_user_uuid_ = make_user_uuid();
        if (!made_user_uuid_.empty() && save_made_ids) save_profile_texts({{"user_uuid", made_user_uuid_}});
    }
    return made_user_uuid_;
}

std::string PlayerIdentity::kept_or_made(std::string& member, std::string_view key,
                                         const std::function<std::string()>& make) {
    // A member of only spaces counts as blank and falls through to the saved value.
    member = eng::trim(member);
    if (!member.empty()) return member;
    member = saved_profile_text(key);
    if (!member.empty()) return member;
    member = make();
    if (save_made_ids) save_profile_texts({{key, member}});
    return member;
}

std::string PlayerIdentity::get_or_make_device_id() {
    return kept_or_made(device_id, "device_id", [] { return device_id_from_fingerprint(device_fingerprint()); });
}

std::string PlayerIdentity::get_or_make_global_user_id() {
    return kept_or_made(global_user_id, "global_user_id", [this] { return global_user_id_from(get_or_make_user_uuid()); });
}

std::string PlayerIdentity::get_or_make_account_key(std::string_view normalized_email) {
    if (!normalized_email.empty()) {
        const std::string email_key = email_account_key(normalized_email);
        // A switch from a guest key, or to another e-mail, replaces both ids together. This write
        // does not depend on save_made_ids. When the key already matches, nothing is changed or
        // written.
        if (account_key != email_key) {
            account_key = email_key;
            global_user_id = global_user_id_from(account_key);
            save_profile_texts(
                {{"account_key", account_key}, {"global_user_id", global_user_id}, {"email", std::string(normalized_email)}});
        }
        return email_key;
    }
    return kept_or_made(account_key, "account_key", [this] { return guest_account_key(get_or_make_global_user_id()); });
}

void PlayerIdentity::ensure_identity_fields_saved(std::string_view normalized_email,
                                                  std::string (*normalize_email)(const std::string&)) {
    // The account key comes first because making it can also fill the global user id, either from
    // the e-mail or on the way to a guest key. The later checks then fill only what is still
    // blank.
    if (eng::trim(account_key).empty()) get_or_make_account_key(normalized_email);
    if (eng::trim(device_id).empty()) get_or_make_device_id();
    if (eng::trim(global_user_id).empty()) get_or_make_global_user_id();
    file_.update([&](eng::ConfigFile& contents) {
        contents.set_value(kProfileSection, "account_key", account_key);
        contents.set_value(kProfileSection, "device_id", device_id);
        contents.set_value(kProfileSection, "global_user_id", global_user_id);
        const std::string saved_email = contents.get_value(kProfileSection, "email", "").to_string();
        const std::string email = normalize_email ? normalize_email(saved_email) : saved_email;
        // An e-mail that is blank after normalising leaves the saved entry as it was.
        if (!email.empty()) contents.set_value(kProfileSection, "email", email);
    });
}

std::string PlayerIdentity::get_saved_account_key(std::string_view normalized_email) {
    // When the file cannot be read, the held key is returned, possibly empty, and no new one is
    // made.
    if (!file_.read()) return eng::trim(account_key);
    const std::string saved = saved_profile_text("account_key");
    if (!saved.empty()) {
        account_key = saved;
        return saved;
    }
    return get_or_make_account_key(normalized_email);
}

}  // namespace game::account
