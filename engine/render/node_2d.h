// Node2D: a canvas item placed by position, rotation and scale.
#pragma once

#include "engine/render/canvas_item.h"

namespace eng {

// Stores position, rotation and scale, and rebuilds matrices from them on request. Every setter
// ends in set_look() on one of the three fields, so a new one should take the same path.
class Node2D : public CanvasItem {
    ENG_CLASS(Node2D, CanvasItem)

    void set_position(Vector2 p) { set_look(position_, p); }
    Vector2 get_position() const { return position_; }
    void set_rotation(double radians) { set_look(rotation_, radians); }
    double get_rotation() const { return rotation_; }
    // Stored in radians: 180 degrees becomes about 3.1416.
    void set_rotation_degrees(double degrees) { set_look(rotation_, deg_to_rad(degrees)); }
    double get_rotation_degrees() const { return rad_to_deg(rotation_); }
    void set_scale(Vector2 s) { set_look(scale_, s); }
    Vector2 get_scale() const { return scale_; }

    Transform2D get_transform() const override { return Transform2D::from_parts(position_, rotation_, scale_); }
    void set_transform(const Transform2D& t);

    // The global getters work out the whole global transform on each call, so keep the result when
    // several parts are needed.
    Vector2 get_global_position() const { return get_global_transform().origin; }
    void set_global_position(Vector2 p);
    double get_global_rotation() const { return get_global_transform().rotation(); }
    Vector2 get_global_scale() const { return get_global_transform().scale(); }
    void set_global_transform(const Transform2D& t);
    Transform2D get_global_transform_inverse() const { return get_global_transform().affine_inverse(); }

    // Canvas point to this node's coordinates and back.
    Vector2 to_local(Vector2 global_point) const { return get_global_transform_inverse().xform(global_point); }
    Vector2 to_global(Vector2 local_point) const { return get_global_transform().xform(local_point); }

    // The offset is in the parent's axes: (5, 0) moves along the parent's x even when this node is
    // turned.
    void translate(Vector2 offset) { set_position(position_ + offset); }
    // Angles add up without wrapping, so two full turns read as 720 degrees.
    void rotate(double radians) { set_rotation(rotation_ + radians); }

private:
    static void bind_members(ClassInfo& c);
    // The transform of whatever this node's own transform is relative to.
    Transform2D parent_global_transform() const;

    Vector2 position_;
    double rotation_ = 0.0;
    // Together with the zero defaults above, this makes a new node's transform the identity.
    Vector2 scale_{1, 1};
};

}  // namespace eng
