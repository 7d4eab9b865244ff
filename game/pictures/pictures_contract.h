// Names by which other components reach the picture library and photo choice.
// Each is named once here; the components' reflection tables and their
// callers use these constants.
// Nothing outside this subsystem reaches it by name yet.
#pragma once

#include "engine/scene/member_name.h"

namespace game::pictures::contract {

}  // namespace game::pictures::contract
