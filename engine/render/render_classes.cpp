/*
 * Makes one register_class call per drawing class and then installs the viewport root; a class
 * added to the list needs its header included here too, since the call names the type.
 */
#include "engine/render/render_classes.h"

#include "engine/render/camera_2d.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/polygon_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/style_box_flat.h"
#include "engine/render/texture.h"
#include "engine/render/viewport.h"
#include "engine/scene/class_registry.h"

namespace eng {

void register_render_classes() {
    class_registry::register_class<CanvasItem>();
    // Registered before Sprite2D and Polygon2D, which derive from it.
    class_registry::register_class<Node2D>();
    class_registry::register_class<Camera2D>();
    class_registry::register_class<Sprite2D>();
    class_registry::register_class<Polygon2D>();
    class_registry::register_class<CanvasLayer>();
    class_registry::register_class<Viewport>();
    class_registry::register_class<ImageTexture>();
    class_registry::register_class<StyleBoxEmpty>();
    class_registry::register_class<StyleBoxFlat>();
    install_viewport_root();
}

}  // namespace eng
