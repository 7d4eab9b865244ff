/*
 * Builds server addresses from two settings, read afresh on each call. The base address is
 * trimmed, stripped of trailing slashes and checked; the route and path builders then append to
 * it. An empty base passes straight through both builders as an empty string, which callers must
 * take as playing offline.
 */
#include "game/services/game_server_address.h"

#include <mutex>

#include "engine/core/string_utils.h"
#include "engine/net/url_policy.h"
#include "engine/os/log.h"
#include "engine/os/settings.h"

namespace game::services {

namespace {

std::string without_trailing_slashes(std::string text) {
    while (!text.empty() && text.back() == '/') text.pop_back();
    return text;
}

// One warning per unusable value, however often the address is asked for.
// The value itself is not repeated: it may hold a password.
void warn_once_about(const std::string& value) {
    static std::mutex mutex;
    static std::string last_warned;
    // The lock covers both the comparison and the update, so two threads that meet the same bad
    // value together log it once.
    const std::lock_guard<std::mutex> lock(mutex);
    if (value == last_warned) return;
    last_warned = value;
    eng::log::warning("[Quillbrook] The setting " + eng::settings::environment_name_for(kServerBaseUrlSetting) +
                      " (" + std::string(kServerBaseUrlSetting) +
                      ") is no https address with a host, nor plain http to this machine; the game plays offline.");
}

}  // namespace

std::string game_server_base_url() {
    const std::string value = eng::trim(eng::settings::setting(kServerBaseUrlSetting));
    const std::string base = without_trailing_slashes(value);
    // An empty base returns before the check, so a setting that was never filled in gives no
    // warning.
    if (base.empty() || eng::net::check_url(base) == eng::net::RequestError::ok) return base;
    warn_once_about(value);
    return {};
}

std::string game_server_rest_prefix() {
    std::string prefix = without_trailing_slashes(
        eng::trim(eng::settings::setting(kServerRestPrefixSetting, kDefaultRestPrefix)));
    // The base has lost its trailing slashes, so the prefix must bring its own: "api/v1/" becomes
    // "/api/v1". An empty prefix stays empty, and the route then follows the base directly.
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
