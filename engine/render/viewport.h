// Viewport: the role of the tree's root. It knows the visible size (the
// window's or the offscreen frame's; 1280 x 720 until one is known), says
// "size_changed" when it changes, holds the root canvas's transform and the
// last pointer position.
#pragma once

#include "engine/scene/frame_change.h"
#include "engine/scene/node.h"

namespace eng {

class Camera2D;

class Viewport : public Node {
    ENG_CLASS(Viewport, Node)

    static constexpr Vector2i kFallbackSize{1280, 720};

    // Set by the window or the offscreen renderer; sides below 1 count as unknown.
    void set_size(Vector2i size);
    // The size in effect (the fallback while unknown).
    Vector2i get_size() const;
    Rect2 get_visible_rect() const { return {{0, 0}, get_size().to_vector2()}; }

    // Root canvas to screen (items outside any drawing layer): the current
    // camera's view while there is one, else the transform set here.
    void set_canvas_transform(const Transform2D& t) { set_drawn(canvas_transform_, t); }
    Transform2D get_canvas_transform() const;
    // The current 2D camera, if any (Camera2D keeps it).
    Camera2D* get_camera_2d() const;

    // The pointer in screen coordinates, kept up to date by input delivery.
    void set_mouse_position(Vector2 p) { mouse_position_ = p; }
    Vector2 get_mouse_position() const { return mouse_position_; }

private:
    friend class Camera2D;
    static void bind_members(ClassInfo& c);
    Vector2i size_{0, 0};
    Transform2D canvas_transform_;
    Vector2 mouse_position_;
    ObjectId camera_2d_ = 0;
};

// The viewport at the root of a node's tree (nullptr outside a tree or when
// the root is not a viewport).
Viewport* viewport_of(const Node* node);

// Makes new trees get a Viewport root named "root" (done at engine set-up).
void install_viewport_root();

}  // namespace eng
