// Where the game server lives. Its base address is one application setting,
// "quillbrook/server/base_url", with no built-in host: with none set, or one
// that is no safe address, every route is empty and the game works offline. The REST prefix is the setting
// "quillbrook/server/rest_prefix", "/wp-json/quillbrook/v1" by default.
#pragma once

#include <string>
#include <string_view>

namespace game::services {

inline constexpr std::string_view kServerBaseUrlSetting = "quillbrook/server/base_url";
inline constexpr std::string_view kServerRestPrefixSetting = "quillbrook/server/rest_prefix";
inline constexpr std::string_view kDefaultRestPrefix = "/wp-json/quillbrook/v1";

// The trimmed base address without trailing slashes; empty when not set, and
// empty when it is no https address with a host nor plain http to a loopback
// host: then the game plays offline, and the first time each such value is
// met one warning line names the setting.
std::string game_server_base_url();
std::string game_server_rest_prefix();
// Base address, REST prefix and route ("/i18n"); empty without a base address.
std::string game_server_rest_route(std::string_view route);
// Base address and a path outside the REST namespace; empty without a base address.
std::string game_server_path(std::string_view path);

}  // namespace game::services
