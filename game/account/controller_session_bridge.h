// The controller's bridge to the global session sync, the visibility guard
// of the live board and its lock on the puzzle in play; its binding also
// adds the save extras and the administrator report panel.
#pragma once

#include "engine/scene/class_info.h"

namespace game::account {

void bind_controller_session_bridge(eng::ClassInfo& c);

}  // namespace game::account
