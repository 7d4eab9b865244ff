// Registers the older intro stage's components by name.
#pragma once

namespace game::intro {

void register_older_intro_classes();

}  // namespace game::intro
