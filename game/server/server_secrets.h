// Where the signing key and the nonces come from. The key is never built in:
// it is the deployment's setting "quillbrook/server/signing_key" (or its
// environment variable); without one the signed routes are off. Nonces and
// ids come from the operating system's secure source only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace game::server {

inline constexpr std::string_view kSigningKeySetting = "quillbrook/server/signing_key";
inline constexpr std::string_view kNotConfigured = "not configured";

std::string configured_signing_key();
// The first non-blank of: the value itself, the environment variable
// `environment_name`, the application setting `setting_key` (all trimmed).
std::string secret_from_sources(std::string_view value, std::string_view environment_name,
                                std::string_view setting_key);
std::int64_t wall_clock_unix_sec();
// 2 x `bytes` lower-case hex digits from the secure source; empty when it fails.
std::string secure_random_hex(std::size_t bytes);

}  // namespace game::server
