// The controller's bridge to the global session sync, the visibility guard
// of the live board and its lock on the puzzle in play.
#pragma once

#include "engine/scene/class_info.h"

namespace game::account {

void bind_controller_session_bridge(eng::ClassInfo& c);

}  // namespace game::account
