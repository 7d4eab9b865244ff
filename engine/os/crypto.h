// Hashes, message authentication, secure random bytes and the byte codecs
// that go with them. Byte buffers are std::string / std::string_view.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace eng::crypto {

std::string sha256_hex(std::string_view bytes);  // 64 lower-case hex digits
std::string hmac_sha256_hex(std::string_view key, std::string_view message);

// Bytes from the operating system's secure source; nothing when that source
// fails. There is deliberately no weaker fallback.
std::optional<std::string> random_bytes(std::size_t count);

// Compares in time that depends only on the lengths, for signatures and tokens.
bool constant_time_equals(std::string_view a, std::string_view b);

std::string hex_encode(std::string_view bytes);                // lower case
std::optional<std::string> hex_decode(std::string_view hex);    // either case; nothing on bad input
std::string base64_encode(std::string_view bytes);             // standard alphabet, padded
std::optional<std::string> base64_decode(std::string_view text);  // nothing on bad input

}  // namespace eng::crypto
