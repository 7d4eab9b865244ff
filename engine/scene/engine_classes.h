// Registers every engine class with the class registry, once (later calls do
// nothing). The tree calls it when it is created, so scene files can name
// engine classes. Each area adds its own register_*_classes() call in
// engine_classes.cpp.
#pragma once

namespace eng {

void register_engine_classes();

// The classes of engine/scene (Node, Timer).
void register_scene_classes();

}  // namespace eng
