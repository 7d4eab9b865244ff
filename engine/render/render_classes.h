// Registers the drawing classes with the class registry and makes new trees
// get a Viewport root. Called from register_engine_classes().
#pragma once

namespace eng {

void register_render_classes();

}  // namespace eng
