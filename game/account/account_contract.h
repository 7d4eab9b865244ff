// Names by which other components reach the account and profile screens.
// Each is named once here; the components' reflection tables and their
// callers use these constants.
// Nothing outside this subsystem reaches it by name yet.
#pragma once

#include "engine/scene/member_name.h"

namespace game::account::contract {

}  // namespace game::account::contract
