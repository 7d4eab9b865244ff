// Registers the control kinds with the class registry (scene files and
// components that create controls by name).
#pragma once

namespace eng {

void register_ui_classes();

}  // namespace eng
