#include "game/server/server_secrets.h"

#include "engine/os/crypto.h"
#include "engine/os/settings.h"

namespace game::server {

std::string configured_signing_key() { return eng::settings::setting(kSigningKeySetting); }

std::string secure_random_hex(std::size_t bytes) {
    const auto random = eng::crypto::random_bytes(bytes);
    return random ? eng::crypto::hex_encode(*random) : std::string();
}

}  // namespace game::server
