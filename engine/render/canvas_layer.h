// CanvasLayer: a drawing layer. Everything below it draws in its own canvas,
// ordered against other layers by the layer number (the root canvas is 0),
// placed by the layer's offset, rotation and scale instead of the viewport's
// canvas transform.
#pragma once

#include "engine/scene/frame_change.h"
#include "engine/scene/node.h"

namespace eng {

class CanvasLayer : public Node {
    ENG_CLASS(CanvasLayer, Node)

    void set_layer(int layer) { set_drawn(layer_, layer); }
    int get_layer() const { return layer_; }
    void set_offset(Vector2 offset) { set_drawn(offset_, offset); }
    Vector2 get_offset() const { return offset_; }
    void set_rotation(double radians) { set_drawn(rotation_, radians); }
    double get_rotation() const { return rotation_; }
    void set_scale(Vector2 scale) { set_drawn(scale_, scale); }
    Vector2 get_scale() const { return scale_; }
    void set_visible(bool visible) { set_drawn(visible_, visible); }
    bool is_visible() const { return visible_; }
    void show() { set_visible(true); }
    void hide() { set_visible(false); }

    // Canvas to screen for the items in this layer.
    Transform2D get_transform() const { return Transform2D::from_parts(offset_, rotation_, scale_); }

private:
    static void bind_members(ClassInfo& c);
    int layer_ = 1;
    Vector2 offset_;
    double rotation_ = 0.0;
    Vector2 scale_{1, 1};
    bool visible_ = true;
};

}  // namespace eng
