/*
 * Passes the name through env_name, reads the environment anew on every call and caches nothing.
 */
#include "game/generator/remote_image_token.h"

#include "engine/core/string_utils.h"
#include "engine/os/app_info.h"
#include "engine/os/system.h"

namespace game::generator {

std::string remote_image_bearer_token() { return eng::trim(eng::system::env_get(eng::env_name("AI_IMAGE_BEARER_TOKEN"))); }

}  // namespace game::generator
