/*
 * Keeps the visible size and picks the transform of the root canvas, asking the current camera
 * first. The camera is held by id and looked up on each call, not kept as a pointer.
 */
#include "engine/render/viewport.h"

#include "engine/render/camera_2d.h"
#include "engine/scene/scene_tree.h"

namespace eng {

void Viewport::bind_members(ClassInfo& c) {
    c.method("get_visible_rect", &Viewport::get_visible_rect);
    c.method("get_mouse_position", &Viewport::get_mouse_position);
    c.property("size", &Viewport::get_size, &Viewport::set_size);
    c.signal("size_changed");
}

void Viewport::set_size(Vector2i size) {
    if (size.x < 1 || size.y < 1) size = {0, 0};
    if (size == size_) return;
    const Vector2i before = get_size();
    size_ = size;
    note_frame_change();
    // Compares sizes in effect, not stored ones: going from unknown to 1280 x 720 emits nothing.
    if (get_size() != before) emit_signal("size_changed");
}

// Testing x is enough, because set_size stores either two positive sides or {0, 0}.
Vector2i Viewport::get_size() const { return size_.x > 0 ? size_ : kFallbackSize; }

Transform2D Viewport::get_canvas_transform() const {
    const Camera2D* camera = get_camera_2d();
    return camera != nullptr ? camera->get_camera_transform() : canvas_transform_;
}

Camera2D* Viewport::get_camera_2d() const {
    return camera_2d_ != 0 ? dynamic_cast<Camera2D*>(object_from_id(camera_2d_)) : nullptr;
}

Viewport* viewport_of(const Node* node) {
    if (!node || !node->get_tree()) return nullptr;
    return dynamic_cast<Viewport*>(node->get_tree()->get_root());
}

void install_viewport_root() {
    SceneTree::set_root_factory([] {
        auto* root = new Viewport();
        root->set_name("root");
        return root;
    });
}

}  // namespace eng
