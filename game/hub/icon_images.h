// The built-in icons' pictures drawn ahead on a worker (the intro-time
// warm-up asks for them), so the hub and the setup pages find them drawn.
#pragma once

#include <optional>
#include <string>

#include "engine/render/image.h"

namespace game::hub {

// Draws every built-in icon on a worker; once per program.
void prepare_icon_images();
// The icon's picture drawn ahead, handed over once; none when it is not
// drawn (yet).
std::optional<eng::Image> take_prepared_icon_image(const std::string& icon_key);

}  // namespace game::hub
