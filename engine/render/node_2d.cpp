/*
 * Registers Node2D's members with its class info and turns placements given in canvas space into
 * the position, rotation and scale that the node stores relative to its parent.
 */
#include "engine/render/node_2d.h"

namespace eng {

void Node2D::bind_members(ClassInfo& c) {
    c.property("position", &Node2D::get_position, &Node2D::set_position);
    c.property("rotation", &Node2D::get_rotation, &Node2D::set_rotation);
    c.property("rotation_degrees", &Node2D::get_rotation_degrees, &Node2D::set_rotation_degrees);
    c.property("scale", &Node2D::get_scale, &Node2D::set_scale);
    c.property("global_position", &Node2D::get_global_position, &Node2D::set_global_position);
    c.property("global_rotation", &Node2D::get_global_rotation);
    c.method("to_local", &Node2D::to_local, {"global_point"});
    c.method("to_global", &Node2D::to_global, {"local_point"});
    c.method("translate", &Node2D::translate, {"offset"});
    c.method("rotate", &Node2D::rotate, {"radians"});
}

// Only these three parts are stored, so anything else in the matrix is lost when get_transform()
// rebuilds it.
void Node2D::set_transform(const Transform2D& t) {
    set_position(t.origin);
    set_rotation(t.rotation());
    set_scale(t.scale());
}

Transform2D Node2D::parent_global_transform() const {
    const CanvasItem* parent = get_parent_item();
    // The identity makes global and own placement the same.
    if (is_set_as_top_level() || !parent) return {};
    return parent->get_global_transform();
}

void Node2D::set_global_position(Vector2 p) { set_position(parent_global_transform().affine_inverse().xform(p)); }

void Node2D::set_global_transform(const Transform2D& t) {
    // Global is parent times own, so the parent's inverse has to stand on the left.
    set_transform(parent_global_transform().affine_inverse() * t);
}

}  // namespace eng
