// Camera2D: a 2D node that decides which part of the root canvas the
// viewport shows. While it is enabled, inside a tree and its viewport's
// current camera, the viewport's canvas transform follows it, so the drawn
// scene and pointer hit-testing both move and zoom with it. Items in drawing
// layers keep their layer's own transform.
//
// A viewport has at most one current camera: an enabled camera becomes
// current on entering the tree (or on being enabled) when the viewport has
// none, or at make_current(). When the current camera is disabled or leaves,
// the first other enabled camera in tree order takes over; with none left
// the viewport's own canvas transform is back.
//
// Zoom above 1 magnifies. With the top-left anchor the camera's position
// (plus offset) is shown at the viewport's top-left corner; with the centre
// anchor at its centre. The camera's rotation and scale are not applied.
#pragma once

#include "engine/render/node_2d.h"

namespace eng {

class Camera2D : public Node2D {
    ENG_CLASS(Camera2D, Node2D)

public:
    enum AnchorMode : int { ANCHOR_MODE_FIXED_TOP_LEFT, ANCHOR_MODE_DRAG_CENTER };

    Camera2D();
    ~Camera2D() override;

    void set_enabled(bool enabled);
    bool is_enabled() const { return enabled_; }
    void set_anchor_mode(AnchorMode mode) { set_drawn(anchor_mode_, mode); }
    AnchorMode get_anchor_mode() const { return anchor_mode_; }
    void set_offset(Vector2 offset) { set_drawn(offset_, offset); }
    Vector2 get_offset() const { return offset_; }
    // Each side must be a positive finite number; other values are refused.
    void set_zoom(Vector2 zoom);
    Vector2 get_zoom() const { return zoom_; }

    // Makes this camera the viewport's current one (only while enabled and in a tree).
    void make_current();
    bool is_current() const;
    // Root canvas to screen as this camera sees it.
    Transform2D get_camera_transform() const;
    // The canvas point shown at the viewport's centre.
    Vector2 get_screen_center_position() const;

private:
    static void bind_members(ClassInfo& c);
    void on_tree_entered();
    void on_tree_exiting();
    // Becomes current when the viewport has no current camera.
    void claim_if_free();
    // Gives the viewport up to the next enabled camera, if this one holds it.
    void release();

    bool enabled_ = true;
    AnchorMode anchor_mode_ = ANCHOR_MODE_DRAG_CENTER;
    Vector2 offset_;
    Vector2 zoom_{1, 1};
};

}  // namespace eng
