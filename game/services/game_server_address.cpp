#include "game/services/game_server_address.h"

#include "engine/core/string_utils.h"
#include "engine/os/settings.h"

namespace game::services {

namespace {

std::string without_trailing_slashes(std::string text) {
    while (!text.empty() && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace

std::string game_server_base_url() {
    return without_trailing_slashes(eng::trim(eng::settings::setting(kServerBaseUrlSetting)));
}

std::string game_server_rest_prefix() {
    std::string prefix = without_trailing_slashes(
        eng::trim(eng::settings::setting(kServerRestPrefixSetting, kDefaultRestPrefix)));
    if (!prefix.empty() && prefix.front() != '/') prefix.insert(prefix.begin(), '/');
    return prefix;
}

std::string game_server_rest_route(std::string_view route) {
    std::string base = game_server_base_url();
    if (base.empty()) return {};
    return base + game_server_rest_prefix() + std::string(route);
}

std::string game_server_path(std::string_view path) {
    std::string base = game_server_base_url();
    if (base.empty()) return {};
    return base + std::string(path);
}

}  // namespace game::services
