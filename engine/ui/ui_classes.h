// Registers the control kinds with the class registry (scene files and
// components that create controls by name), and has every new tree use the
// control-aware input dispatcher.
#pragma once

namespace eng {

void register_ui_classes();

}  // namespace eng
