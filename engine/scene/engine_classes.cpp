/*
 * Fills the class registry area by area, with the scene classes first; a static flag makes
 * repeated calls harmless.
 */
#include "engine/scene/engine_classes.h"

#include "engine/media/media_classes.h"
#include "engine/render/render_classes.h"
#include "engine/scene/class_registry.h"
#include "engine/scene/node.h"
#include "engine/scene/timer.h"
#include "engine/ui/ui_classes.h"

namespace eng {

void register_scene_classes() {
    class_registry::register_class<Node>();
    class_registry::register_class<Timer>();
}

void register_engine_classes() {
    static bool done = false;
    if (done) return;
    // Set before the calls below, so a nested call during registration returns at once instead of
    // registering twice.
    done = true;
    register_scene_classes();
    register_render_classes();
    register_media_classes();
    register_ui_classes();
    // Other areas add their register_*_classes() calls here.
}

}  // namespace eng
