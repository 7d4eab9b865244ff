/*
 * Supplies the secrets, the wall-clock seconds and the random hex text that signing depends on.
 */
#include "game/server/server_secrets.h"

#include <cmath>

#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "engine/os/crypto.h"
#include "engine/os/system.h"
#include "engine/os/settings.h"

namespace game::server {

std::string configured_signing_key() { return eng::settings::setting(kSigningKeySetting); }

std::string secret_from_sources(std::string_view value, std::string_view environment_name,
                                std::string_view setting_key) {
    // A value of spaces only trims to empty and so falls through to the next source.
    std::string secret = eng::trim(value);
    if (secret.empty() && !environment_name.empty()) secret = eng::trim(eng::system::env_get(environment_name));
    if (secret.empty() && !setting_key.empty()) secret = eng::trim(eng::settings::setting(setting_key));
    return secret;
}

std::int64_t wall_clock_unix_sec() { return static_cast<std::int64_t>(std::floor(eng::clock::unix_time())); }

std::string secure_random_hex(std::size_t bytes) {
    const auto random = eng::crypto::random_bytes(bytes);
    // Failure is reported as an empty string, which SecurityManager::sign_payload answers by
    // leaving the signature empty.
    return random ? eng::crypto::hex_encode(*random) : std::string();
}

}  // namespace game::server
