// The flag pictures packaged with the game (assets/flags/png250px/<cc>.png),
// the stand-in while the game server's picture is missing or on its way.
#pragma once

#include <string_view>

#include "engine/render/image.h"

namespace game::account {

// A flag file is a few kilobytes; anything larger is refused before decoding.
inline constexpr std::int64_t kFlagFileByteLimit = 256 * 1024;
inline constexpr eng::ImageLimits kFlagImageLimits{kFlagFileByteLimit, 1024, 1024 * 1024};

// The decoded flag of a table code; empty for a code outside the table, a
// missing file or one over the caps.
eng::Image load_packaged_flag(std::string_view country_code);

}  // namespace game::account
