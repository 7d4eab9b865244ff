// Points the whole game at a loopback game server for the life of this
// object: the game's server address and signing key settings name the
// running server and its test key, and are cleared again afterwards.
#pragma once

#include <cstdlib>
#include <string>

#include "engine/os/settings.h"
#include "game/server/server_secrets.h"
#include "game/services/game_server_address.h"
#include "tests/support/loopback_game_server.h"

namespace qbk_test {

class GamePointsAtServer {
public:
    static constexpr const char* kSigningKey = "test-key-for-the-loopback-server-only";

    // Starts `server` with the test key and points the game at it.
    bool start(LoopbackGameServer& server) {
        if (!server.start()) return false;
        server.set_signing_key(kSigningKey);
        ::setenv(base_variable_.c_str(), server.base_url().c_str(), 1);
        ::setenv(key_variable_.c_str(), kSigningKey, 1);
        return true;
    }
    ~GamePointsAtServer() {
        ::unsetenv(base_variable_.c_str());
        ::unsetenv(key_variable_.c_str());
    }

private:
    const std::string base_variable_ = eng::settings::environment_name_for(game::services::kServerBaseUrlSetting);
    const std::string key_variable_ = eng::settings::environment_name_for(game::server::kSigningKeySetting);
};

}  // namespace qbk_test
