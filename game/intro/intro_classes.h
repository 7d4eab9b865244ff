// Registers the intro's components by name for scene files.
#pragma once

namespace game::intro {

void register_intro_classes();

}  // namespace game::intro
