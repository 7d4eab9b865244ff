// The remote image service's bearer token. It is no setting of the
// generator and is never logged, stored or shown: it is read from the
// environment when asked for. The remote image feature itself is off.
#pragma once

#include <string>

namespace game::generator {

// The program's environment variable "AI_IMAGE_BEARER_TOKEN", trimmed; empty when unset.
std::string remote_image_bearer_token();

}  // namespace game::generator
