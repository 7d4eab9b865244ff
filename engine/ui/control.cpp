/*
 * Works out a control's rect from four anchors (fractions of the parent's size) plus four offsets,
 * grown to its minimum size, and looks up its theme values. Layout setters store their input and
 * run compute_rect(), which writes pos_ and size_ and, when the size changes, lays out the
 * children; minimum-size changes travel the other way, up through parent containers. An unmeasured
 * control may wait: layout_wait_ records what is outstanding until a reader or a deferred call
 * settles it, parents first. Code that uses pos_ or size_ directly must therefore settle first.
 * Theme reads try the control's overrides, then the default theme along the class chain.
 */
#include "engine/ui/control.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/render/viewport.h"
#include "engine/scene/class_registry.h"
#include "engine/scene/input_event.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/container.h"
#include "engine/ui/default_theme.h"
#include "engine/ui/gui_dispatch.h"

namespace eng {

// Allocated at the first override, so a null theme_ means there are none. std::less<> lets the
// maps be searched with a string_view without building a std::string.
struct Control::ThemeOverrides {
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, int, std::less<>> constants;
    std::map<std::string, int, std::less<>> font_sizes;
    std::map<std::string, Ref<StyleBox>, std::less<>> styles;
};

namespace {

// Where a preset puts each side: 0 (begin), 0.5 (centre) or 1 (end), in the
// order left, top, right, bottom.
struct PresetSides {
    double side[4];
};

// In each preset the begin side is never past the end side. Equal sides leave the offsets to give
// the extent: PRESET_BOTTOM_WIDE is {0, 1, 1, 1}, so left and right span the parent while top and
// bottom both lie on its lower edge, and the height comes from offsets or the minimum size.
PresetSides preset_sides(Control::LayoutPreset preset) {
    switch (preset) {
        case Control::PRESET_TOP_LEFT: return {{0, 0, 0, 0}};
        case Control::PRESET_TOP_RIGHT: return {{1, 0, 1, 0}};
        case Control::PRESET_BOTTOM_LEFT: return {{0, 1, 0, 1}};
        case Control::PRESET_BOTTOM_RIGHT: return {{1, 1, 1, 1}};
        case Control::PRESET_CENTER_LEFT: return {{0, 0.5, 0, 0.5}};
        case Control::PRESET_CENTER_TOP: return {{0.5, 0, 0.5, 0}};
        case Control::PRESET_CENTER_RIGHT: return {{1, 0.5, 1, 0.5}};
        case Control::PRESET_CENTER_BOTTOM: return {{0.5, 1, 0.5, 1}};
        case Control::PRESET_CENTER: return {{0.5, 0.5, 0.5, 0.5}};
        case Control::PRESET_LEFT_WIDE: return {{0, 0, 0, 1}};
        case Control::PRESET_TOP_WIDE: return {{0, 0, 1, 0}};
        case Control::PRESET_RIGHT_WIDE: return {{1, 0, 1, 1}};
        case Control::PRESET_BOTTOM_WIDE: return {{0, 1, 1, 1}};
        case Control::PRESET_VCENTER_WIDE: return {{0.5, 0, 0.5, 1}};
        case Control::PRESET_HCENTER_WIDE: return {{0, 0.5, 1, 0.5}};
        case Control::PRESET_FULL_RECT: return {{0, 0, 1, 1}};
    }
    // A value outside the enum is treated as top-left.
    return {{0, 0, 0, 0}};
}

// Picks the direction that keeps a control inside its parent when it must grow: away from the edge
// it is attached to. Centred (0.5, 0.5) and wide (0, 1) pairs both grow evenly to the two sides.
Control::GrowDirection grow_for(double begin_side, double end_side) {
    if (begin_side == 0.0 && end_side == 0.0) return Control::GROW_DIRECTION_END;
    if (begin_side == 1.0 && end_side == 1.0) return Control::GROW_DIRECTION_BEGIN;
    return Control::GROW_DIRECTION_BOTH;
}

// Left and right are measured along the parent's width, top and bottom along its height.
double axis_extent(const Rect2& r, Side side) { return (side == SIDE_LEFT || side == SIDE_RIGHT) ? r.size.x : r.size.y; }

}  // namespace

Control::Control() {
    connect("tree_entered", Callable::from(this, [this] { on_tree_entered(); }));
    connect("tree_exiting", Callable::from(this, [this] { on_tree_exiting(); }));
}

// Going back to `none` takes a control that dies while waiting out of the waiting_layouts_ count.
// It also returns before a deferred call could be queued on the dying object.
Control::~Control() { set_layout_wait(LayoutWait::none); }

void Control::bind_members(ClassInfo& c) {
    c.signal("gui_input", {"event"});
    c.signal("resized");
    c.signal("mouse_entered");
    c.signal("mouse_exited");
    c.signal("focus_entered");
    c.signal("focus_exited");
    c.signal("minimum_size_changed");
    c.signal("size_flags_changed");

    // The names are indexed by Side value, so their order must match the enum, as in PresetSides.
    static const char* const side_names[4] = {"left", "top", "right", "bottom"};
    for (int s = 0; s < 4; ++s) {
        const Side side = Side(s);
        c.property(std::string("anchor_") + side_names[s], [side](const Control& ctl) { return ctl.get_anchor(side); },
                   [side](Control& ctl, double v) { ctl.set_anchor(side, v); });
        c.property(std::string("offset_") + side_names[s], [side](const Control& ctl) { return ctl.get_offset(side); },
                   [side](Control& ctl, double v) { ctl.set_offset(side, v); });
    }
    // The lambdas are needed because these setters take a second parameter, keep_offsets, which a
    // property assignment has no way to pass.
    c.property("position", &Control::get_position, [](Control& ctl, Vector2 p) { ctl.set_position(p); });
    c.property("size", &Control::get_size, [](Control& ctl, Vector2 s) { ctl.set_size(s); });
    c.property("global_position", &Control::get_global_position,
               [](Control& ctl, Vector2 p) { ctl.set_global_position(p); });
    c.property("custom_minimum_size", &Control::get_custom_minimum_size, &Control::set_custom_minimum_size);
    c.property("size_flags_horizontal", &Control::get_h_size_flags, &Control::set_h_size_flags);
    c.property("size_flags_vertical", &Control::get_v_size_flags, &Control::set_v_size_flags);
    c.property("size_flags_stretch_ratio", &Control::get_stretch_ratio, &Control::set_stretch_ratio);
    c.property("grow_horizontal", &Control::get_h_grow_direction, &Control::set_h_grow_direction);
    c.property("grow_vertical", &Control::get_v_grow_direction, &Control::set_v_grow_direction);
    c.property("pivot_offset", &Control::get_pivot_offset, &Control::set_pivot_offset);
    c.property("rotation", &Control::get_rotation, &Control::set_rotation);
    c.property("rotation_degrees", &Control::get_rotation_degrees, &Control::set_rotation_degrees);
    c.property("scale", &Control::get_scale, &Control::set_scale);
    c.property("mouse_filter", &Control::get_mouse_filter, &Control::set_mouse_filter);
    c.property("mouse_force_pass_scroll_events", &Control::is_passing_scroll_events,
               &Control::set_force_pass_scroll_events);
    c.property("mouse_default_cursor_shape", &Control::get_default_cursor_shape, &Control::set_default_cursor_shape);
    c.property("focus_mode", &Control::get_focus_mode, &Control::set_focus_mode);
    c.property("tooltip_text", [](const Control& ctl) { return ctl.get_tooltip_text(); }, &Control::set_tooltip_text);
    c.property("clip_contents", &Control::is_clipping_contents, &Control::set_clip_contents);
    c.property("layout_direction", &Control::get_layout_direction, &Control::set_layout_direction);

    // The second list holds the defaults of the trailing arguments: here keep_offsets is false,
    // and in the next call resize_mode and margin may both be left out.
    c.method("set_anchors_preset", &Control::set_anchors_preset, {"preset", "keep_offsets"}, {false});
    c.method("set_offsets_preset", &Control::set_offsets_preset, {"preset", "resize_mode", "margin"},
             {int(PRESET_MODE_MINSIZE), 0});
    c.method("set_anchors_and_offsets_preset", &Control::set_anchors_and_offsets_preset,
             {"preset", "resize_mode", "margin"}, {int(PRESET_MODE_MINSIZE), 0});
    c.method("set_anchor", &Control::set_anchor, {"side", "anchor", "keep_offset", "push_opposite_anchor"},
             {false, true});
    c.method("set_offset", &Control::set_offset, {"side", "offset"});
    c.method("set_position", &Control::set_position, {"position", "keep_offsets"}, {false});
    c.method("set_size", &Control::set_size, {"size", "keep_offsets"}, {false});
    c.method("set_global_position", &Control::set_global_position, {"position", "keep_offsets"}, {false});
    c.method("get_rect", &Control::get_rect);
    c.method("get_global_rect", &Control::get_global_rect);
    c.method("get_minimum_size", &Control::get_minimum_size);
    c.method("get_combined_minimum_size", &Control::get_combined_minimum_size);
    c.method("update_minimum_size", &Control::update_minimum_size);
    c.method("move_to_front", &Control::move_to_front);
    c.method("grab_focus", &Control::grab_focus);
    c.method("release_focus", &Control::release_focus);
    c.method("has_focus", &Control::has_focus);
    c.method("is_layout_rtl", &Control::is_layout_rtl);
    c.method("accept_event", &Control::accept_event);
    c.method("add_theme_color_override", &Control::add_theme_color_override, {"name", "color"});
    c.method("add_theme_constant_override", &Control::add_theme_constant_override, {"name", "constant"});
    c.method("add_theme_font_size_override", &Control::add_theme_font_size_override, {"name", "font_size"});
    c.method("add_theme_stylebox_override", &Control::add_theme_stylebox_override, {"name", "stylebox"});
    c.method("remove_theme_color_override", &Control::remove_theme_color_override, {"name"});
    c.method("remove_theme_constant_override", &Control::remove_theme_constant_override, {"name"});
    c.method("remove_theme_font_size_override", &Control::remove_theme_font_size_override, {"name"});
    c.method("remove_theme_stylebox_override", &Control::remove_theme_stylebox_override, {"name"});
    c.method("has_theme_color_override", &Control::has_theme_color_override, {"name"});
    c.method("has_theme_constant_override", &Control::has_theme_constant_override, {"name"});
    c.method("has_theme_font_size_override", &Control::has_theme_font_size_override, {"name"});
    c.method("has_theme_stylebox_override", &Control::has_theme_stylebox_override, {"name"});
    c.method("get_theme_color", &Control::get_theme_color, {"name", "theme_type"}, {""});
    c.method("get_theme_constant", &Control::get_theme_constant, {"name", "theme_type"}, {""});
    c.method("get_theme_font_size", &Control::get_theme_font_size, {"name", "theme_type"}, {""});
    c.method("get_theme_stylebox", &Control::get_theme_stylebox, {"name", "theme_type"}, {""});
}

// ---- tree membership ----

void Control::on_tree_entered() {
    SceneTree* tree = get_tree();
    if (!tree) return;
    gui::install(*tree);
    // A control without a control parent, or a top-level one, is anchored to the viewport's rect
    // and so has to hear of its size changes. Other controls are reached by their parent through
    // propagate_layout_to_children().
    if (!get_parent_control() || is_set_as_top_level()) {
        if (Viewport* vp = viewport_of(this)) {
            // Made once and kept, so that disconnecting uses the same Callable as connecting, also
            // when the control enters a tree again.
            if (viewport_receiver_.is_null()) viewport_receiver_ = Callable::from(this, [this] { on_viewport_resized(); });
            vp->connect("size_changed", viewport_receiver_);
            // The id is kept instead of a pointer, so that on exit the lookup can find that the
            // viewport is gone. 0 means not connected.
            viewport_connected_ = vp->get_instance_id();
        }
    }
    update_layout();
    notify_parent_container();
    layout_direction_changed();  // the new ancestors may run the other way
}

void Control::on_tree_exiting() {
    gui::forget_control(*this);
    if (viewport_connected_) {
        if (auto* vp = dynamic_cast<Viewport*>(object_from_id(viewport_connected_))) {
            vp->disconnect("size_changed", viewport_receiver_);
        }
        viewport_connected_ = 0;
    }
    notify_parent_container();
}

void Control::on_viewport_resized() {
    // Checked again because the parent or the top-level state may have changed since the
    // connection was made on entering the tree.
    if (!get_parent_control() || is_set_as_top_level()) update_layout();
}

Control* Control::get_parent_control() const { return dynamic_cast<Control*>(get_parent()); }

// update_minimum_size() on the container notifies that container's own parent in turn, so a change
// climbs until a parent is not a Container. The sort is queued as well because a child's share can
// change while the container's own size does not.
void Control::notify_parent_container() {
    if (auto* container = dynamic_cast<Container*>(get_parent())) {
        container->update_minimum_size();
        container->queue_sort();
    }
}

void Control::visibility_changed_notify(bool visible_in_tree) {
    if (!visible_in_tree) gui::forget_control(*this);
    else if (layout_wait_ != LayoutWait::none) compute_rect();  // it shows in this frame as if laid out all along
}

// Containers lay out the children that show themselves, whether or not a
// parent of theirs shows: only the item that was shown or hidden changes its
// container's layout, not the items below it.
void Control::own_visibility_changed() { notify_parent_container(); }

// ---- anchors and offsets ----

Rect2 Control::get_parent_anchorable_rect() const {
    // Outside the tree the extent is zero, so anchors add nothing and the rect comes from the
    // offsets alone.
    if (!is_inside_tree()) return {};
    // The origin is (0, 0) because a child's position is relative to its parent, wherever that
    // parent lies.
    if (Control* parent = get_parent_control(); parent && !is_set_as_top_level()) return {{0, 0}, parent->get_size()};
    return get_viewport_rect();
}

// Moves one anchor and keeps begin <= end on its axis, by pushing the opposite anchor along or by
// stopping at it. Without keep_offset the edge stays where it was: in a parent 200 wide, a left
// edge at anchor 0, offset 20 given anchor 0.5 gets offset 20 - 100 = -80 and is still at 20. A
// right edge at anchor 0, offset 120 is pushed to anchor 0.5 and gets offset 20, still at 120.
void Control::set_anchor(Side side, double anchor, bool keep_offset, bool push_opposite_anchor) {
    const Rect2 parent = get_parent_anchorable_rect();
    const double extent = axis_extent(parent, side);
    // Sides run left, top, right, bottom, so the opposite is two steps on: top (1) gives bottom
    // (3), right (2) gives left (0).
    const Side opposite = Side((side + 2) % 4);
    // Both edges must be read before an anchor changes, since the new offsets are worked out from
    // these old places.
    const double previous_pos = offsets_[side] + anchors_[side] * extent;
    const double previous_opposite_pos = offsets_[opposite] + anchors_[opposite] * extent;
    anchors_[side] = anchor;
    const bool begin_side = side == SIDE_LEFT || side == SIDE_TOP;
    if ((begin_side && anchors_[side] > anchors_[opposite]) || (!begin_side && anchors_[side] < anchors_[opposite])) {
        if (push_opposite_anchor)
            anchors_[opposite] = anchors_[side];
        else
            anchors_[side] = anchors_[opposite];
    }
    if (!keep_offset) {
        offsets_[side] = previous_pos - anchors_[side] * extent;
        if (push_opposite_anchor) offsets_[opposite] = previous_opposite_pos - anchors_[opposite] * extent;
    }
    compute_rect();
}

void Control::set_offset(Side side, double offset) {
    if (offsets_[side] == offset) return;
    offsets_[side] = offset;
    compute_rect();
}

void Control::set_anchor_and_offset(Side side, double anchor, double offset, bool push_opposite_anchor) {
    // The anchor goes first without keeping its offset, which holds the opposite edge in place
    // even if its anchor is pushed. The offset that set_anchor() works out for this side is then
    // replaced by the one given.
    set_anchor(side, anchor, false, push_opposite_anchor);
    set_offset(side, offset);
}

void Control::set_anchors_preset(LayoutPreset preset, bool keep_offsets) {
    const PresetSides p = preset_sides(preset);
    // Each call runs a layout of its own, so listeners to `resized` may see sizes in between,
    // before all four sides are set.
    for (int s = 0; s < 4; ++s) set_anchor(Side(s), p.side[s], keep_offsets);
}

// Writes offsets that put the control at the preset's place whatever its anchors are now. With a
// parent 800 wide, a length of 200, margin 10 and PRESET_BOTTOM_RIGHT, anchors at 1 give left -210
// and right -10, so the edges lie at 590 and 790. With anchors at 0 the offsets are 590 and 790
// themselves.
void Control::set_offsets_preset(LayoutPreset preset, LayoutPresetMode resize_mode, int margin) {
    const PresetSides p = preset_sides(preset);
    Vector2 new_size = get_size();
    const Vector2 min = get_combined_minimum_size();
    // Keeping the height means the width falls back to the minimum, and the other way round. Any
    // other mode keeps both current lengths.
    if (resize_mode == PRESET_MODE_MINSIZE || resize_mode == PRESET_MODE_KEEP_HEIGHT) new_size.x = min.x;
    if (resize_mode == PRESET_MODE_MINSIZE || resize_mode == PRESET_MODE_KEEP_WIDTH) new_size.y = min.y;
    const Rect2 parent = get_parent_anchorable_rect();
    for (int s = 0; s < 4; ++s) {
        const Side side = Side(s);
        const bool horizontal = side == SIDE_LEFT || side == SIDE_RIGHT;
        const bool begin_side = side == SIDE_LEFT || side == SIDE_TOP;
        const double extent = horizontal ? parent.size.x : parent.size.y;
        const double origin = horizontal ? parent.position.x : parent.position.y;
        const double length = horizontal ? new_size.x : new_size.y;
        const double at = p.side[s];
        // The distance from the side's real anchor to the preset's place; it is zero when the
        // anchors already match the preset.
        double offset = extent * (at - anchors_[s]) + origin;
        // The far edge adds the length on the side where the preset attaches both edges. For a
        // wide axis (0 and 1) the length drops out and only the margin insets each edge. A centred
        // side ignores the margin: a length of 200 gives -100 and 100.
        if (at == 0.0)
            offset += begin_side ? margin : length + margin;
        else if (at == 1.0)
            offset += begin_side ? -length - margin : -margin;
        else
            offset += begin_side ? -length / 2 : length / 2;
        offsets_[s] = offset;
    }
    compute_rect();
}

void Control::set_anchors_and_offsets_preset(LayoutPreset preset, LayoutPresetMode resize_mode, int margin) {
    // The anchors must come first, because the offsets are worked out against them.
    set_anchors_preset(preset);
    set_offsets_preset(preset, resize_mode, margin);
}

void Control::set_grow_direction_preset(LayoutPreset preset) {
    const PresetSides p = preset_sides(preset);
    h_grow_ = grow_for(p.side[SIDE_LEFT], p.side[SIDE_RIGHT]);
    v_grow_ = grow_for(p.side[SIDE_TOP], p.side[SIDE_BOTTOM]);
    compute_rect();
}

void Control::set_h_grow_direction(GrowDirection d) {
    h_grow_ = d;
    compute_rect();
}

void Control::set_v_grow_direction(GrowDirection d) {
    v_grow_ = d;
    compute_rect();
}

// ---- rectangle ----

void Control::set_offsets_for_rect(const Rect2& rect) {
    // The inverse of the edge sums in compute_rect(): offset = edge - anchor * extent. In a parent
    // 400 wide, a right edge at 380 with anchor 1 gets offset -20. The anchors stay as they are.
    const Rect2 parent = get_parent_anchorable_rect();
    offsets_[SIDE_LEFT] = rect.position.x - anchors_[SIDE_LEFT] * parent.size.x;
    offsets_[SIDE_TOP] = rect.position.y - anchors_[SIDE_TOP] * parent.size.y;
    offsets_[SIDE_RIGHT] = rect.end().x - anchors_[SIDE_RIGHT] * parent.size.x;
    offsets_[SIDE_BOTTOM] = rect.end().y - anchors_[SIDE_BOTTOM] * parent.size.y;
}

void Control::set_position(Vector2 position, bool keep_offsets) {
    // size_ and pos_ are read below, so a waiting layout has to be finished first or the move
    // would be based on old values.
    settle_layout(LayoutWait::size);
    if (keep_offsets) {
        // Move by re-anchoring instead: anchors follow, offsets stay.
        const Rect2 parent = get_parent_anchorable_rect();
        // Both anchors of an axis shift by the same fraction, which keeps the size: moving 40 to
        // the right in a parent 400 wide adds 0.1 to the left and right anchors. On an axis with
        // no extent the anchors are left alone, which avoids dividing by zero.
        const Vector2 delta = position - pos_;
        for (int s = 0; s < 4; ++s) {
            const double extent = axis_extent(parent, Side(s));
            if (extent > 0) anchors_[s] += ((s % 2 == 0) ? delta.x : delta.y) / extent;
        }
    } else {
        set_offsets_for_rect({position, size_});
    }
    compute_rect();
}

// Keeps the begin corner and moves the end one. A size below the minimum is still stored in the
// offsets; compute_rect() grows only the resulting rect, so the control shrinks to the requested
// size once its minimum allows it.
void Control::set_size(Vector2 size, bool keep_offsets) {
    settle_layout(LayoutWait::size);
    if (keep_offsets) {
        const Rect2 parent = get_parent_anchorable_rect();
        const Vector2 delta = size - size_;
        if (parent.size.x > 0) anchors_[SIDE_RIGHT] += delta.x / parent.size.x;
        if (parent.size.y > 0) anchors_[SIDE_BOTTOM] += delta.y / parent.size.y;
    } else {
        set_offsets_for_rect({pos_, size});
    }
    compute_rect();
}

// Needs no settling, unlike set_position() and set_size(), because the whole rect is replaced and
// nothing of the old one is read.
void Control::set_rect(const Rect2& rect) {
    set_offsets_for_rect(rect);
    compute_rect();
}

// The point is taken as raw offsets, so it is measured from the left and top anchors and equals a
// position in the parent only when those are 0. The end edges stay, so the size changes too.
void Control::set_begin(Vector2 point) {
    offsets_[SIDE_LEFT] = point.x;
    offsets_[SIDE_TOP] = point.y;
    compute_rect();
}

void Control::set_end(Vector2 point) {
    offsets_[SIDE_RIGHT] = point.x;
    offsets_[SIDE_BOTTOM] = point.y;
    compute_rect();
}

Vector2 Control::get_global_position() const { return get_global_transform().origin; }

void Control::set_global_position(Vector2 position, bool keep_offsets) {
    // Stays the identity for a top-level control or one without a canvas parent; then the global
    // position is used as the local one.
    Transform2D parent_global;
    if (CanvasItem* parent = get_parent_item(); parent && !is_set_as_top_level()) parent_global = parent->get_global_transform();
    set_position(parent_global.affine_inverse().xform(position), keep_offsets);
}

Rect2 Control::get_global_rect() const {
    const Transform2D xform = get_global_transform();
    // Rotation does not enter the result: it is the scaled size laid out from the transformed
    // origin.
    return {xform.origin, get_size() * xform.scale()};
}

void Control::update_layout() { compute_rect(); }

void Control::move_to_front() {
    Node* parent = get_parent();
    if (!parent) return;
    parent->move_child(this, -1);
    // A container may place its children by their order, so it has to sort again.
    notify_parent_container();
}

// Turns anchors and offsets into pos_ and size_. It never writes the offsets, so growth to a
// minimum size is undone by itself when that minimum falls. With may_wait false it finishes the
// layout at once, measuring even a hidden control.
void Control::compute_rect(bool may_wait) {
    // Measuring can call back into this control's layout; the flag stops that from recursing.
    if (in_layout_) return;
    // Waiting pays only while the minimum size is unmeasured; with a valid cache the full rect is
    // worked out right away.
    const bool can_wait = may_wait && !min_cache_valid_ && minimum_size_can_wait();
    // Nothing shows a hidden control: its rect, and so its parent's, waits.
    if (can_wait && !is_visible_in_tree()) {
        set_layout_wait(LayoutWait::rect);
        return;
    }
    in_layout_ = true;
    const Rect2 parent = get_parent_anchorable_rect();
    const double left = offsets_[SIDE_LEFT] + anchors_[SIDE_LEFT] * parent.size.x;
    const double top = offsets_[SIDE_TOP] + anchors_[SIDE_TOP] * parent.size.y;
    const double right = offsets_[SIDE_RIGHT] + anchors_[SIDE_RIGHT] * parent.size.x;
    const double bottom = offsets_[SIDE_BOTTOM] + anchors_[SIDE_BOTTOM] * parent.size.y;
    Vector2 pos{left, top};
    Vector2 size{right - left, bottom - top};
    // Growing to the minimum size moves a control only when it grows towards
    // its beginning, so otherwise its place is known without measuring it.
    if (can_wait && h_grow_ == GROW_DIRECTION_END && v_grow_ == GROW_DIRECTION_END) {
        // The position is final from here on, but size_ keeps its old value until the wait is
        // settled.
        set_look(pos_, pos);
        set_layout_wait(LayoutWait::size);
        in_layout_ = false;
        return;
    }
    set_layout_wait(LayoutWait::none);
    const Vector2 min = get_combined_minimum_size();
    // Widens one axis to its minimum. With length 40 and minimum 100, growing to the beginning
    // moves the start by -60 and keeps the end, growing both ways moves it by -30, and growing to
    // the end leaves it.
    auto grow = [](double& p, double& s, double m, GrowDirection dir) {
        if (s >= m) return;
        if (dir == GROW_DIRECTION_BEGIN)
            p += s - m;
        else if (dir == GROW_DIRECTION_BOTH)
            p += 0.5 * (s - m);
        s = m;
    };
    grow(pos.x, size.x, min.x, h_grow_);
    grow(pos.y, size.y, min.y, v_grow_);
    // Compared before size_ is overwritten below. A mere move takes no further steps, since
    // children are placed relative to this control.
    const bool resized = size != size_;
    set_look(pos_, pos);
    set_look(size_, size);
    // Cleared before anyone is told, so that a listener to `resized` may change this control's
    // layout again.
    in_layout_ = false;
    if (resized) {
        // Children are laid out before the signal goes out, so its listeners find them already
        // updated or marked as waiting.
        propagate_layout_to_children();
        emit_signal("resized");
        size_changed_notify();
        queue_redraw();
    }
}

void Control::set_layout_wait(LayoutWait wait) {
    // Adds 1 when a wait begins, subtracts 1 when it ends and leaves the count alone when one kind
    // of wait replaces another.
    waiting_layouts_ += int(wait != LayoutWait::none) - int(layout_wait_ != LayoutWait::none);
    layout_wait_ = wait;
    // What waits is laid out at the frame's deferred step, with what the frame
    // set by then: a control made before the first frame waits until that
    // frame is shown, and the frames after lay out what they make as before.
    if (wait == LayoutWait::none || settle_queued_) return;
    // One deferred call serves however many waits are set before it runs. It clears the flag
    // before settling, so that a later wait can queue another.
    settle_queued_ = true;
    call_deferred_fn([this] {
        settle_queued_ = false;
        settle_layout(LayoutWait::size);
    });
}

// Ancestors are settled first, up to a top-level control, because anchors resolve against the
// parent's size; for them the size is asked for whatever the caller needs. The comparison makes
// the order of the LayoutWait values matter: a wait ranked below `needed` is left pending.
void Control::settle_waiting_layouts(LayoutWait needed) const {
    if (Control* parent = is_set_as_top_level() ? nullptr : get_parent_control())
        parent->settle_waiting_layouts(LayoutWait::size);
    if (layout_wait_ != LayoutWait::none && layout_wait_ >= needed) const_cast<Control*>(this)->compute_rect(false);
}

// Goes one level down. A child passes it on only if its own size changes, so the walk ends at
// controls that keep their size. Top-level children are skipped because they follow the viewport
// instead.
void Control::propagate_layout_to_children() {
    for (Node* child : get_children()) {
        auto* control = dynamic_cast<Control*>(child);
        if (control && !control->is_set_as_top_level()) control->update_layout();
    }
}

// ---- transform ----

void Control::set_pivot_offset(Vector2 pivot) {
    pivot_ = pivot;
    // Pivot, rotation and scale affect only the transform; the rect and the parent's layout stay
    // the same, so a redraw is enough.
    queue_redraw();
}

void Control::set_rotation(double radians) {
    rotation_ = radians;
    queue_redraw();
}

void Control::set_scale(Vector2 scale) {
    scale_ = scale;
    queue_redraw();
}

Transform2D Control::get_transform() const {
    // Only the position is used here, so a layout that waits just for its size need not be
    // measured.
    settle_layout(LayoutWait::rect);
    Transform2D xform = Transform2D::from_parts({}, rotation_, scale_);
    // Keeps the pivot fixed under rotation and scale. With position (100, 50), pivot (10, 10) and
    // scale 2 the origin is (90, 40), and the pivot still maps to (110, 60), as it does unscaled.
    xform.origin = pos_ + pivot_ - xform.basis_xform(pivot_);
    return xform;
}

// ---- minimum size ----

void Control::set_custom_minimum_size(Vector2 size) {
    if (size == custom_min_) return;
    custom_min_ = size;
    update_minimum_size();
}

// Only the result of _get_minimum_size() is cached; the custom size is applied at each read, axis
// by axis. Content of 60 x 20 with a custom minimum of (100, 0) gives 100 x 20. Whatever changes
// the measured result must call update_minimum_size(), or the old one stays in use.
Vector2 Control::get_combined_minimum_size() const {
    if (!min_cache_valid_) {
        min_cache_ = _get_minimum_size();
        min_cache_valid_ = true;
    }
    return {std::max(min_cache_.x, custom_min_.x), std::max(min_cache_.y, custom_min_.y)};
}

void Control::update_minimum_size() {
    // Has to precede the signal and the layout, as both may read the minimum size again.
    min_cache_valid_ = false;
    emit_signal("minimum_size_changed");
    // Outside the tree the cleared cache is enough: entering a tree lays the control out and
    // notifies its container.
    if (!is_inside_tree()) return;
    compute_rect();
    notify_parent_container();
}

// ---- size flags ----

void Control::set_h_size_flags(int flags) {
    // Flags and the stretch ratio matter only to the container that places this control, so its
    // own rect is not recomputed here.
    if (h_flags_ == flags) return;
    h_flags_ = flags;
    emit_signal("size_flags_changed");
    notify_parent_container();
}

void Control::set_v_size_flags(int flags) {
    if (v_flags_ == flags) return;
    v_flags_ = flags;
    emit_signal("size_flags_changed");
    notify_parent_container();
}

void Control::set_stretch_ratio(double ratio) {
    if (stretch_ratio_ == ratio) return;
    stretch_ratio_ = ratio;
    emit_signal("size_flags_changed");
    notify_parent_container();
}

// ---- pointer and focus ----

void Control::set_focus_mode(FocusMode mode) {
    focus_mode_ = mode;
    // A control that no longer takes focus must not go on holding it.
    if (mode == FOCUS_NONE) release_focus();
}

bool Control::has_focus() const {
    SceneTree* tree = get_tree();
    return tree && gui::get_focus_owner(*tree) == this;
}

void Control::grab_focus() {
    // The request is dropped, not remembered, when the control cannot take focus or is outside a
    // tree.
    if (focus_mode_ == FOCUS_NONE || !is_inside_tree()) return;
    gui::set_focus(*this);
}

void Control::release_focus() { gui::clear_focus(*this); }

void Control::accept_event() { gui::accept_current_event(*this); }

bool Control::is_hovered() const {
    SceneTree* tree = get_tree();
    return tree && gui::get_hovered(*tree) == this;
}

void Control::set_clip_contents(bool clip) {
    clip_contents_ = clip;
    queue_redraw();
}

// Offers the event to the signal's listeners first and to the control's own handler only if none
// of them marked it handled.
void Control::deliver_gui_input(InputEvent& event) {
    Variant arg;
    // A shared event is passed with ownership, so a listener can keep it. One that is not held by
    // a shared pointer goes as a plain pointer, whose lifetime is up to the caller.
    if (auto shared = event.weak_from_this().lock())
        arg = Variant(std::static_pointer_cast<Object>(shared));
    else
        arg = Variant(static_cast<Object*>(&event));
    // A listener may delete this control; the weak reference then turns false and _gui_input() is
    // not called on a dead object.
    const WeakRef<Control> self(this);
    emit_signal("gui_input", arg);
    if (self && !event.is_handled()) _gui_input(event);
}

// ---- theme overrides ----

// A colour, constant or font size set again to the value it holds changes
// nothing (no re-measure, no redraw); a style box set again may have been
// changed in place, so it always counts.
#define ENG_THEME_OVERRIDE(kind, map, type, same_value_is_no_change)                    \
    void Control::add_theme_##kind##_override(std::string_view name, type value) {      \
        if (!theme_) theme_ = std::make_unique<ThemeOverrides>();                        \
        if (auto held = theme_->map.find(name); held != theme_->map.end()) {             \
            if (same_value_is_no_change && held->second == value) return;                \
            held->second = value;                                                        \
        } else {                                                                         \
            theme_->map.emplace(std::string(name), value);                               \
        }                                                                                \
        if (bulk_theme_depth_ > 0)                                                       \
            bulk_theme_dirty_ = true;                                                    \
        else                                                                             \
            theme_changed();                                                             \
    }                                                                                    \
    void Control::remove_theme_##kind##_override(std::string_view name) {               \
        if (!theme_) return;                                                             \
        auto it = theme_->map.find(name);                                                \
        if (it == theme_->map.end()) return;                                             \
        theme_->map.erase(it);                                                           \
        if (bulk_theme_depth_ > 0)                                                       \
            bulk_theme_dirty_ = true;                                                    \
        else                                                                             \
            theme_changed();                                                             \
    }                                                                                    \
    bool Control::has_theme_##kind##_override(std::string_view name) const {            \
        return theme_ && theme_->map.find(name) != theme_->map.end();                    \
    }

// Each use defines the add, remove and has methods of one kind. Inside a bulk section the maps
// change at once, so reads see the new values, and only theme_changed() is held back. Removing a
// name that is not set does nothing.
ENG_THEME_OVERRIDE(color, colors, const Color&, true)
ENG_THEME_OVERRIDE(constant, constants, int, true)
ENG_THEME_OVERRIDE(font_size, font_sizes, int, true)
ENG_THEME_OVERRIDE(stylebox, styles, const Ref<StyleBox>&, false)
#undef ENG_THEME_OVERRIDE

void Control::begin_bulk_theme_override() { ++bulk_theme_depth_; }

// Sections nest: only the outermost end reports, once for all changes and not at all if there were
// none. An end without a begin is ignored.
void Control::end_bulk_theme_override() {
    if (bulk_theme_depth_ == 0) return;
    if (--bulk_theme_depth_ == 0 && bulk_theme_dirty_) {
        // Cleared before the call, so that a bulk section opened inside theme_changed() does not
        // report this change a second time.
        bulk_theme_dirty_ = false;
        theme_changed();
    }
}

// An empty type means the control's own class. The result is null for a name that is not
// registered, which theme_lookup() handles.
const ClassInfo* Control::theme_class_for(std::string_view theme_type) const {
    if (theme_type.empty()) return &get_class_info();
    return class_registry::find_info(theme_type);
}

namespace {

// Walks the kind and its base kinds, asking `probe` for each name.
template <class R, class Probe>
std::optional<R> theme_lookup(const ClassInfo* info, std::string_view theme_type, Probe probe) {
    // A type name without a class has no bases to walk, so it is asked for just as written.
    if (!info) return probe(theme_type);
    // The nearest kind wins: for a Container, an entry under "Container" hides one under
    // "Control".
    for (const ClassInfo* c = info; c; c = c->parent()) {
        if (auto v = probe(c->name())) return v;
    }
    return std::nullopt;
}

}  // namespace

// The control's own override comes first, even when theme_type names another type. If neither it
// nor the default theme has the name, the result is opaque black; has_theme_color() tells that
// case from a real black.
Color Control::get_theme_color(std::string_view name, std::string_view theme_type) const {
    if (theme_) {
        if (auto it = theme_->colors.find(name); it != theme_->colors.end()) return it->second;
    }
    auto v = theme_lookup<Color>(theme_class_for(theme_type), theme_type,
                                 [&](std::string_view type) { return default_theme::color(type, name); });
    return v.value_or(Color(0, 0, 0, 1));
}

int Control::get_theme_constant(std::string_view name, std::string_view theme_type) const {
    if (theme_) {
        if (auto it = theme_->constants.find(name); it != theme_->constants.end()) return it->second;
    }
    auto v = theme_lookup<int>(theme_class_for(theme_type), theme_type,
                               [&](std::string_view type) { return default_theme::constant(type, name); });
    return v.value_or(0);
}

int Control::get_theme_font_size(std::string_view name, std::string_view theme_type) const {
    if (theme_) {
        if (auto it = theme_->font_sizes.find(name); it != theme_->font_sizes.end()) return it->second;
    }
    auto v = theme_lookup<int>(theme_class_for(theme_type), theme_type,
                               [&](std::string_view type) { return default_theme::font_size(type, name); });
    return v.value_or(text::default_font_size());
}

Ref<StyleBox> Control::get_theme_stylebox(std::string_view name, std::string_view theme_type) const {
    if (theme_) {
        // An override holding a null box is passed over, so the default theme's box is used,
        // although has_theme_stylebox_override() still reports it.
        if (auto it = theme_->styles.find(name); it != theme_->styles.end() && it->second) return it->second;
    }
    auto v = theme_lookup<Ref<StyleBox>>(theme_class_for(theme_type), theme_type,
                                         [&](std::string_view type) -> std::optional<Ref<StyleBox>> {
                                             // A null box has to become nullopt: an optional
                                             // holding null would count as found and end the walk
                                             // before the base kinds are asked.
                                             if (auto box = default_theme::stylebox(type, name)) return box;
                                             return std::nullopt;
                                         });
    return v.value_or(nullptr);
}

bool Control::has_theme_color(std::string_view name, std::string_view theme_type) const {
    if (has_theme_color_override(name)) return true;
    return theme_lookup<Color>(theme_class_for(theme_type), theme_type, [&](std::string_view type) {
               return default_theme::color(type, name);
           }).has_value();
}

bool Control::has_theme_constant(std::string_view name, std::string_view theme_type) const {
    if (has_theme_constant_override(name)) return true;
    return theme_lookup<int>(theme_class_for(theme_type), theme_type, [&](std::string_view type) {
               return default_theme::constant(type, name);
           }).has_value();
}

bool Control::has_theme_stylebox(std::string_view name, std::string_view theme_type) const {
    // Goes by the box actually found, so a null override alone does not count as having one.
    return get_theme_stylebox(name, theme_type) != nullptr;
}

// The area left inside the style box. A 100 x 30 control whose box has offset (8, 5) and minimum
// size 20 x 10 gives 80 x 20 at (8, 5). Without a box it is the whole control.
Rect2 Control::style_content_rect(std::string_view style_name) const {
    Rect2 r({0, 0}, get_size());
    if (Ref<StyleBox> style = get_theme_stylebox(style_name)) {
        r.position = style->get_offset();
        r.size -= style->get_minimum_size();
    }
    // A control smaller than its box's margins would give negative lengths; they become 0.
    r.size = {std::max(0.0, r.size.x), std::max(0.0, r.size.y)};
    return r;
}

void Control::draw_frame(const Ref<StyleBox>& style) {
    const Rect2 whole({0, 0}, get_size());
    if (style) draw_style_box(style, whole);
    // Drawn after the frame so that it lies on top, and also when no frame style is given.
    if (has_focus())
        if (Ref<StyleBox> focus = get_theme_stylebox("focus")) draw_style_box(focus, whole);
}

text::TextPaint Control::theme_text_paint(std::string_view font_color_name) const {
    text::TextPaint paint;
    paint.color = get_theme_color(font_color_name);
    paint.outline_size = std::max(0, get_theme_constant("outline_size"));
    paint.outline_color = get_theme_color("font_outline_color");
    // Asked for explicitly because the fallback of get_theme_color() is opaque black, which would
    // give a shadow to text whose theme sets none.
    paint.shadow_color = has_theme_color("font_shadow_color") ? get_theme_color("font_shadow_color") : Color(0, 0, 0, 0);
    // Offsets may be negative, which puts the shadow to the left or above; the outline sizes are
    // held at 0 or more.
    paint.shadow_offset = {double(get_theme_constant("shadow_offset_x")), double(get_theme_constant("shadow_offset_y"))};
    paint.shadow_outline_size = std::max(0, get_theme_constant("shadow_outline_size"));
    return paint;
}

}  // namespace eng
