/*
 * Keeps a viewport's current camera as an instance id in its camera_2d_, where 0 means none.
 * Entering the tree and being enabled go through claim_if_free, while leaving and being disabled
 * go through release, which looks for a successor. The constructor connects the two tree signals
 * that start this. The view transform is computed from the members on each call and not stored.
 */
#include "engine/render/camera_2d.h"

#include <cmath>

#include "engine/render/viewport.h"

namespace eng {

namespace {

// The first enabled camera in tree order below `node`, other than `leaving`.
Camera2D* first_enabled_camera(Node& node, const Camera2D* leaving) {
    // Checks the node itself before its children, which gives tree order. The leaving camera must
    // be skipped by name, since it is still in the tree while tree_exiting runs.
    auto* camera = dynamic_cast<Camera2D*>(&node);
    if (camera != nullptr && camera != leaving && camera->is_enabled() && camera->is_inside_tree()) return camera;
    for (int i = 0; i < node.get_child_count(); ++i) {
        if (Camera2D* found = first_enabled_camera(*node.get_child(i), leaving)) return found;
    }
    return nullptr;
}

}  // namespace

Camera2D::Camera2D() {
    connect("tree_entered", Callable::from(this, [this] { on_tree_entered(); }));
    connect("tree_exiting", Callable::from(this, [this] { on_tree_exiting(); }));
}

Camera2D::~Camera2D() = default;

void Camera2D::bind_members(ClassInfo& c) {
    c.property("enabled", &Camera2D::is_enabled, &Camera2D::set_enabled);
    c.property("anchor_mode", &Camera2D::get_anchor_mode, &Camera2D::set_anchor_mode);
    c.property("offset", &Camera2D::get_offset, &Camera2D::set_offset);
    c.property("zoom", &Camera2D::get_zoom, &Camera2D::set_zoom);
    c.method("make_current", &Camera2D::make_current);
    c.method("is_current", &Camera2D::is_current);
    c.method("get_screen_center_position", &Camera2D::get_screen_center_position);
}

void Camera2D::set_enabled(bool enabled) {
    if (enabled == enabled_) return;
    // Stored before claiming, because claim_if_free and make_current both test it.
    enabled_ = enabled;
    if (enabled_) {
        claim_if_free();
    } else {
        release();
    }
}

void Camera2D::set_zoom(Vector2 zoom) {
    // One bad side refuses the whole value, so (2, 0) changes nothing. A zero side would also
    // leave get_screen_center_position with a transform that has no inverse.
    const auto usable = [](double side) { return std::isfinite(side) && side > 0.0; };
    if (usable(zoom.x) && usable(zoom.y)) set_drawn(zoom_, zoom);
}

void Camera2D::make_current() {
    Viewport* viewport = get_viewport();
    if (viewport != nullptr && enabled_) set_drawn(viewport->camera_2d_, get_instance_id());
}

bool Camera2D::is_current() const {
    const Viewport* viewport = get_viewport();
    return viewport != nullptr && viewport->get_camera_2d() == this;
}

Transform2D Camera2D::get_camera_transform() const {
    const Vector2 anchor = anchor_mode_ == ANCHOR_MODE_DRAG_CENTER ? get_viewport_rect().size / 2.0 : Vector2();
    const Vector2 seen = get_global_position() + offset_;
    // The origin is chosen so that the seen point lands on the anchor. In an 800x600 view with
    // centre anchor, zoom 2 and position (100, 50), it is (400 - 200, 300 - 100) = (200, 200), and
    // x = 100 maps to 2 * 100 + 200 = 400, the middle.
    return Transform2D({zoom_.x, 0}, {0, zoom_.y}, anchor - seen * zoom_);
}

Vector2 Camera2D::get_screen_center_position() const {
    return get_camera_transform().affine_inverse().xform(get_viewport_rect().size / 2.0);
}

void Camera2D::on_tree_entered() { claim_if_free(); }

void Camera2D::on_tree_exiting() { release(); }

void Camera2D::claim_if_free() {
    Viewport* viewport = get_viewport();
    if (viewport != nullptr && enabled_ && viewport->get_camera_2d() == nullptr) make_current();
}

void Camera2D::release() {
    Viewport* viewport = get_viewport();
    // A camera that isn't current has nothing to hand over, so disabling it leaves the current one
    // in place.
    if (viewport == nullptr || viewport->get_camera_2d() != this) return;
    Camera2D* next = first_enabled_camera(*viewport, this);
    set_drawn(viewport->camera_2d_, next != nullptr ? next->get_instance_id() : ObjectId(0));
}

}  // namespace eng
