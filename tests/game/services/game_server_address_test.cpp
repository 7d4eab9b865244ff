// The game server address setting: used only when it is an https address with
// a host, or plain http to this machine; anything else is one warning and the
// game plays offline.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/os/log.h"
#include "engine/os/settings.h"
#include "game/services/game_server_address.h"
#include "tests/support/temp_user_folder.h"

namespace {

using game::services::game_server_base_url;
using game::services::game_server_path;
using game::services::game_server_rest_route;

class GameServerAddressTest : public ::testing::Test {
protected:
    TempUserFolder folder;  // no settings file of its own
    const std::string variable = eng::settings::environment_name_for(game::services::kServerBaseUrlSetting);

    void set_address(const std::string& value) { ::setenv(variable.c_str(), value.c_str(), 1); }
    void TearDown() override { ::unsetenv(variable.c_str()); }
};

TEST_F(GameServerAddressTest, UsableAddressesGiveTheirRoutes) {
    struct Case {
        const char* setting;
        const char* base;
    };
    const Case cases[] = {
        {"https://quillbrook.example", "https://quillbrook.example"},
        {"  https://quillbrook.example/game/ ", "https://quillbrook.example/game"},
        {"HTTPS://quillbrook.example:8443", "HTTPS://quillbrook.example:8443"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"http://localhost:3000/", "http://localhost:3000"},
        {"http://[::1]:9000", "http://[::1]:9000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        set_address(c.setting);
        eng::log::Capture capture;
        EXPECT_EQ(game_server_base_url(), c.base);
        EXPECT_EQ(game_server_rest_route("/i18n"), std::string(c.base) + "/wp-json/quillbrook/v1/i18n");
        EXPECT_EQ(game_server_path("/privacy"), std::string(c.base) + "/privacy");
        EXPECT_TRUE(capture.warnings().empty());
    }
}

TEST_F(GameServerAddressTest, AnythingElseIsOneWarningNamingTheSettingAndNoRoute) {
    const char* const unusable[] = {
        "not a url",
        "https://",
        "https:/",
        "https:///wp",
        "//quillbrook.example",
        "quillbrook.example",
        "http://quillbrook.example",
        "http://192.168.1.20",
        "http://player:hunter2@quillbrook.example",
        "ftp://quillbrook.example",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "https://quillbrook .example",
    };
    for (const char* setting : unusable) {
        SCOPED_TRACE(setting);
        set_address(setting);
        eng::log::Capture capture;
        EXPECT_EQ(game_server_base_url(), "");
        EXPECT_EQ(game_server_rest_route("/i18n"), "");
        EXPECT_EQ(game_server_path("/privacy"), "");
        ASSERT_EQ(capture.warnings().size(), 1u);
        EXPECT_NE(capture.warnings()[0].find(variable), std::string::npos) << capture.warnings()[0];
        EXPECT_NE(capture.warnings()[0].find("offline"), std::string::npos) << capture.warnings()[0];
        EXPECT_EQ(capture.warnings()[0].find(setting), std::string::npos) << "the value may hold a password";
        EXPECT_TRUE(capture.errors().empty());
    }
}

TEST_F(GameServerAddressTest, WithoutASettingThereIsNoRouteAndNoWarning) {
    eng::log::Capture capture;
    EXPECT_EQ(game_server_base_url(), "");
    EXPECT_EQ(game_server_rest_route("/i18n"), "");
    set_address("   ");
    EXPECT_EQ(game_server_base_url(), "");
    EXPECT_TRUE(capture.warnings().empty());
}

}  // namespace
