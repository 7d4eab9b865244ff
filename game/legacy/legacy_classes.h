// Registers the legacy game's components by name.
#pragma once

namespace game::legacy {

void register_legacy_classes();

}  // namespace game::legacy
