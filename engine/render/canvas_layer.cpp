/*
 * Registers a drawing layer's properties and its show and hide methods by name, tying each
 * property to the header's getter and setter, which hold the layer's actual behaviour.
 */
#include "engine/render/canvas_layer.h"

namespace eng {

void CanvasLayer::bind_members(ClassInfo& c) {
    c.property("layer", &CanvasLayer::get_layer, &CanvasLayer::set_layer);
    c.property("offset", &CanvasLayer::get_offset, &CanvasLayer::set_offset);
    c.property("rotation", &CanvasLayer::get_rotation, &CanvasLayer::set_rotation);
    c.property("scale", &CanvasLayer::get_scale, &CanvasLayer::set_scale);
    c.property("visible", &CanvasLayer::is_visible, &CanvasLayer::set_visible);
    c.method("show", &CanvasLayer::show);
    c.method("hide", &CanvasLayer::hide);
}

}  // namespace eng
