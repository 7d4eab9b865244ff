// Which file names the runtime owners count as puzzle pictures: a lower-cased
// name ending with ".png", ".jpg", ".jpeg" or ".webp".
#pragma once

#include <string_view>

namespace game::app {

bool is_picture_file_name(std::string_view name);

}  // namespace game::app
