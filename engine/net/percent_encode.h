// Percent-encoding of URL query values (RFC 3986): letters, digits and "-._~"
// stay, every other byte of the UTF-8 text becomes %XX.
#pragma once

#include <string>
#include <string_view>

namespace eng::net {

std::string percent_encode(std::string_view text);
// Decodes %XX escapes; a malformed escape is kept as it stands.
std::string percent_decode(std::string_view text);

}  // namespace eng::net
