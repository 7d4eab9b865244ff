// Control: the base of every user-interface element. A control is a
// rectangle placed inside its parent's rectangle (or the viewport's) by four
// anchors and four offsets; it has a minimum size that always wins over the
// rectangle, size flags that containers read, a pivot for rotation and
// scale, a pointer filter, per-control theme overrides and the gui_input
// signal through which the input dispatcher hands it pointer and key events.
//
// Rect from anchors: each edge sits at anchor * parent extent + offset. When
// the result is smaller than the combined minimum size, the control grows
// in its grow direction (towards the right and bottom by default).
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/canvas_item.h"
#include "engine/render/sides.h"
#include "engine/render/style_box.h"
#include "engine/render/text.h"

namespace eng {

class InputEvent;
class Container;

class Control : public CanvasItem {
    ENG_CLASS(Control, CanvasItem)

    enum LayoutPreset : int {
        PRESET_TOP_LEFT,
        PRESET_TOP_RIGHT,
        PRESET_BOTTOM_LEFT,
        PRESET_BOTTOM_RIGHT,
        PRESET_CENTER_LEFT,
        PRESET_CENTER_TOP,
        PRESET_CENTER_RIGHT,
        PRESET_CENTER_BOTTOM,
        PRESET_CENTER,
        PRESET_LEFT_WIDE,
        PRESET_TOP_WIDE,
        PRESET_RIGHT_WIDE,
        PRESET_BOTTOM_WIDE,
        PRESET_VCENTER_WIDE,
        PRESET_HCENTER_WIDE,
        PRESET_FULL_RECT,
    };
    enum LayoutPresetMode : int {
        PRESET_MODE_MINSIZE,
        PRESET_MODE_KEEP_WIDTH,
        PRESET_MODE_KEEP_HEIGHT,
        PRESET_MODE_KEEP_SIZE,
    };
    // Size flags, read by containers. SHRINK_BEGIN is the absence of FILL.
    enum SizeFlags : int {
        SIZE_SHRINK_BEGIN = 0,
        SIZE_FILL = 1,
        SIZE_EXPAND = 2,
        SIZE_EXPAND_FILL = 3,
        SIZE_SHRINK_CENTER = 4,
        SIZE_SHRINK_END = 8,
    };
    // STOP: takes pointer events and ends them here. PASS: takes them and
    // hands those it does not accept on to its parent control. IGNORE: never
    // takes them (its children still may).
    enum MouseFilter : int { MOUSE_FILTER_STOP, MOUSE_FILTER_PASS, MOUSE_FILTER_IGNORE };
    enum FocusMode : int { FOCUS_NONE, FOCUS_CLICK, FOCUS_ALL };
    enum GrowDirection : int { GROW_DIRECTION_BEGIN, GROW_DIRECTION_END, GROW_DIRECTION_BOTH };
    enum CursorShape : int {
        CURSOR_ARROW,
        CURSOR_IBEAM,
        CURSOR_POINTING_HAND,
        CURSOR_CROSS,
        CURSOR_WAIT,
        CURSOR_BUSY,
        CURSOR_DRAG,
        CURSOR_CAN_DROP,
        CURSOR_FORBIDDEN,
        CURSOR_VSIZE,
        CURSOR_HSIZE,
        CURSOR_MOVE,
    };
    // Text alignment shared by the text controls.
    enum HorizontalAlignment : int {
        HORIZONTAL_ALIGNMENT_LEFT,
        HORIZONTAL_ALIGNMENT_CENTER,
        HORIZONTAL_ALIGNMENT_RIGHT,
        HORIZONTAL_ALIGNMENT_FILL,
    };
    enum VerticalAlignment : int {
        VERTICAL_ALIGNMENT_TOP,
        VERTICAL_ALIGNMENT_CENTER,
        VERTICAL_ALIGNMENT_BOTTOM,
        VERTICAL_ALIGNMENT_FILL,
    };
    enum TextDirection : int { TEXT_DIRECTION_AUTO, TEXT_DIRECTION_LTR, TEXT_DIRECTION_RTL, TEXT_DIRECTION_INHERITED };
    // Writing direction of the layout: rows run right to left and the start
    // side is the right one in RTL. INHERITED takes the nearest ancestor
    // control's own setting (through plain nodes too); LTR at the top.
    enum LayoutDirection : int { LAYOUT_DIRECTION_INHERITED, LAYOUT_DIRECTION_LTR, LAYOUT_DIRECTION_RTL };

    Control();
    ~Control() override;

    // ---- anchors and offsets ----
    void set_anchor(Side side, double anchor, bool keep_offset = false, bool push_opposite_anchor = true);
    double get_anchor(Side side) const { return anchors_[side]; }
    void set_offset(Side side, double offset);
    double get_offset(Side side) const { return offsets_[side]; }
    void set_anchor_and_offset(Side side, double anchor, double offset, bool push_opposite_anchor = false);
    // Anchors of a preset; keep_offsets leaves the offsets (and so the rect moves).
    void set_anchors_preset(LayoutPreset preset, bool keep_offsets = false);
    // Offsets that place the control at the preset within its parent
    // (resize_mode keeps the current width/height; margin pads from the edges).
    void set_offsets_preset(LayoutPreset preset, LayoutPresetMode resize_mode = PRESET_MODE_MINSIZE, int margin = 0);
    void set_anchors_and_offsets_preset(LayoutPreset preset, LayoutPresetMode resize_mode = PRESET_MODE_MINSIZE,
                                        int margin = 0);
    void set_grow_direction_preset(LayoutPreset preset);
    void set_h_grow_direction(GrowDirection d);
    GrowDirection get_h_grow_direction() const { return h_grow_; }
    void set_v_grow_direction(GrowDirection d);
    GrowDirection get_v_grow_direction() const { return v_grow_; }

    // ---- rectangle (relative to the parent control, or to the canvas) ----
    Vector2 get_position() const {
        settle_layout(LayoutWait::rect);
        return pos_;
    }
    Vector2 get_size() const {
        settle_layout(LayoutWait::size);
        return size_;
    }
    Rect2 get_rect() const { return {get_position(), get_size()}; }
    Vector2 get_begin() const { return {offsets_[SIDE_LEFT], offsets_[SIDE_TOP]}; }
    Vector2 get_end() const { return {offsets_[SIDE_RIGHT], offsets_[SIDE_BOTTOM]}; }
    // Moves (resizes) by rewriting the offsets; the anchors stay.
    void set_position(Vector2 position, bool keep_offsets = false);
    void set_size(Vector2 size, bool keep_offsets = false);
    void set_rect(const Rect2& rect);
    void set_begin(Vector2 point);
    void set_end(Vector2 point);
    // Canvas coordinates (the drawing layer's, or the root canvas's).
    Vector2 get_global_position() const;
    void set_global_position(Vector2 position, bool keep_offsets = false);
    Rect2 get_global_rect() const;
    // The rect the anchors refer to: the parent control's (0, 0, size), else the viewport's.
    Rect2 get_parent_anchorable_rect() const;
    Vector2 get_parent_area_size() const { return get_parent_anchorable_rect().size; }
    Control* get_parent_control() const;

    // ---- transform ----
    void set_pivot_offset(Vector2 pivot);
    Vector2 get_pivot_offset() const { return pivot_; }
    void set_rotation(double radians);
    double get_rotation() const { return rotation_; }
    void set_rotation_degrees(double degrees) { set_rotation(deg_to_rad(degrees)); }
    double get_rotation_degrees() const { return rad_to_deg(rotation_); }
    void set_scale(Vector2 scale);
    Vector2 get_scale() const { return scale_; }
    Transform2D get_transform() const override;
    // Canvas point to this control's coordinates.
    Vector2 to_local(Vector2 canvas_point) const { return get_global_transform().affine_inverse().xform(canvas_point); }

    // ---- minimum size ----
    void set_custom_minimum_size(Vector2 size);
    Vector2 get_custom_minimum_size() const { return custom_min_; }
    // What the content needs (text, style margins, children for containers).
    Vector2 get_minimum_size() const { return _get_minimum_size(); }
    // Per axis the larger of the custom minimum and the content minimum.
    Vector2 get_combined_minimum_size() const;
    // Call when what _get_minimum_size answers has changed.
    void update_minimum_size();

    // ---- size flags ----
    void set_h_size_flags(int flags);
    int get_h_size_flags() const { return h_flags_; }
    void set_v_size_flags(int flags);
    int get_v_size_flags() const { return v_flags_; }
    void set_stretch_ratio(double ratio);
    double get_stretch_ratio() const { return stretch_ratio_; }

    // ---- pointer and focus ----
    void set_mouse_filter(MouseFilter filter) { mouse_filter_ = filter; }
    MouseFilter get_mouse_filter() const { return mouse_filter_; }
    // Wheel and pan events that a STOP control does not accept still go on
    // to its parents (so a scroll area scrolls over its buttons).
    void set_force_pass_scroll_events(bool pass) { pass_scroll_events_ = pass; }
    bool is_passing_scroll_events() const { return pass_scroll_events_; }
    void set_default_cursor_shape(CursorShape shape) { cursor_shape_ = shape; }
    CursorShape get_default_cursor_shape() const { return cursor_shape_; }
    virtual CursorShape get_cursor_shape(Vector2 /*local_point*/) const { return cursor_shape_; }
    void set_focus_mode(FocusMode mode);
    FocusMode get_focus_mode() const { return focus_mode_; }
    bool has_focus() const;
    void grab_focus();
    void release_focus();
    void set_tooltip_text(std::string text) { tooltip_text_ = std::move(text); }
    const std::string& get_tooltip_text() const { return tooltip_text_; }
    virtual std::string get_tooltip(Vector2 /*local_point*/) const { return tooltip_text_; }
    void set_clip_contents(bool clip);
    bool is_clipping_contents() const { return clip_contents_; }
    // Whether a point (in this control's coordinates) is on the control.
    bool has_point(Vector2 local_point) const { return _has_point(local_point); }
    // Marks the event being delivered to gui_input as handled: it goes no further.
    void accept_event();
    // Whether the pointer is over this control (it is the hovered one).
    bool is_hovered() const;

    // ---- layout direction ----
    void set_layout_direction(LayoutDirection direction);
    LayoutDirection get_layout_direction() const { return layout_direction_; }
    bool is_layout_rtl() const;
    // Left and right read as start and end: swapped in RTL.
    HorizontalAlignment resolve_horizontal_alignment(HorizontalAlignment alignment) const;
    // INHERITED text direction follows the layout direction.
    TextDirection resolve_text_direction(TextDirection direction) const;

    // ---- theme overrides ----
    void add_theme_color_override(std::string_view name, const Color& color);
    void add_theme_constant_override(std::string_view name, int value);
    void add_theme_font_size_override(std::string_view name, int size);
    void add_theme_stylebox_override(std::string_view name, const Ref<StyleBox>& style);
    void remove_theme_color_override(std::string_view name);
    void remove_theme_constant_override(std::string_view name);
    void remove_theme_font_size_override(std::string_view name);
    void remove_theme_stylebox_override(std::string_view name);
    bool has_theme_color_override(std::string_view name) const;
    bool has_theme_constant_override(std::string_view name) const;
    bool has_theme_font_size_override(std::string_view name) const;
    bool has_theme_stylebox_override(std::string_view name) const;
    // The override, else the built-in look of this kind (or of `theme_type`).
    Color get_theme_color(std::string_view name, std::string_view theme_type = {}) const;
    int get_theme_constant(std::string_view name, std::string_view theme_type = {}) const;
    int get_theme_font_size(std::string_view name, std::string_view theme_type = {}) const;
    Ref<StyleBox> get_theme_stylebox(std::string_view name, std::string_view theme_type = {}) const;
    bool has_theme_color(std::string_view name, std::string_view theme_type = {}) const;
    bool has_theme_constant(std::string_view name, std::string_view theme_type = {}) const;
    bool has_theme_stylebox(std::string_view name, std::string_view theme_type = {}) const;
    // Batch changes: theme_changed() runs once at the end.
    void begin_bulk_theme_override();
    void end_bulk_theme_override();

    // ---- for the input dispatcher and subclasses ----
    // Handles one event in local coordinates: emits gui_input, then calls
    // _gui_input unless a receiver accepted the event.
    void deliver_gui_input(InputEvent& event);
    // The press this control was holding was taken away (a scroll took over
    // the touch, the control was hidden or freed from the capture).
    virtual void _gui_cancel() {}
    virtual void _mouse_entered() {}
    virtual void _mouse_exited() {}
    virtual void _focus_entered() {}
    virtual void _focus_exited() {}
    // A descendant took the keyboard focus (scroll areas bring it into view).
    virtual void _descendant_focused(Control& /*focused*/) {}
    // A touch that went down on a descendant (at press_global) has moved to
    // global_point and the descendant did not take the drag: return true to
    // take the touch over (scrolling). The descendant then gets _gui_cancel.
    virtual bool _intercept_touch_drag(Vector2 /*press_global*/, Vector2 /*global_point*/) { return false; }

    bool clips_children() const override { return clip_contents_; }
    Rect2 get_clip_rect() const override { return {{0, 0}, get_size()}; }

    // Re-runs the placement from anchors and offsets (after the parent's
    // size or the minimum size changed).
    void update_layout();
    // Moves to the last place among its siblings: drawn above them and hit
    // first (a container parent sorts again).
    void move_to_front();

protected:
    static void bind_members(ClassInfo& c);

    virtual void _gui_input(InputEvent& /*event*/) {}
    virtual Vector2 _get_minimum_size() const { return {}; }
    virtual bool _has_point(Vector2 local_point) const { return Rect2({0, 0}, get_size()).has_point(local_point); }
    // The theme overrides changed: text controls re-measure here.
    virtual void theme_changed() {
        update_minimum_size();
        queue_redraw();
    }
    // The rect's size changed (after "resized" was emitted).
    virtual void size_changed_notify() {}
    // Whether the control may leave the layout that needs its minimum size
    // (for text, a font loaded and the text shaped) until the frame's
    // deferred step, or until its rect is read or it shows before then: by
    // default while it is not visible in the tree.
    virtual bool minimum_size_can_wait() const { return !is_visible_in_tree(); }
    // The resolved layout direction may have changed: draw (containers: place) again.
    virtual void layout_direction_changed() { queue_redraw(); }
    // A control hidden in the tree lets go of focus and hover.
    void visibility_changed_notify(bool visible_in_tree) override;
    // Its container lays it out again (or without it).
    void own_visibility_changed() override;
    // Text paint from the theme items <prefix>font_color, font_outline_color,
    // outline_size, font_shadow_color, shadow_offset_x/y and shadow_outline_size.
    text::TextPaint theme_text_paint(std::string_view font_color_name = "font_color") const;
    // The "font_size" item.
    int theme_font_size() const { return get_theme_font_size("font_size"); }
    // The rect inside the margins of the named style box (the whole rect when
    // the theme has none), never of negative size.
    Rect2 style_content_rect(std::string_view style_name) const;
    // Draws a style box (if any) over the whole control, then the "focus" box
    // while the control has the focus.
    void draw_frame(const Ref<StyleBox>& style);

private:
    struct ThemeOverrides;

    // What of the rect waits to be laid out: nothing, the size (the place is
    // known), or the whole rect (of a hidden control).
    enum class LayoutWait : std::uint8_t { none, size, rect };
    // may_wait: a control whose minimum size can wait leaves what needs it.
    void compute_rect(bool may_wait = true);
    void set_layout_wait(LayoutWait wait);
    // Lays out what waits before a rect is read: the ancestors' (which place
    // this control) first, then this control's when `needed` waits.
    void settle_layout(LayoutWait needed) const {
        if (waiting_layouts_ > 0) settle_waiting_layouts(needed);
    }
    void settle_waiting_layouts(LayoutWait needed) const;
    static void notify_layout_direction(Node& node);
    void set_offsets_for_rect(const Rect2& rect);
    void on_tree_entered();
    void on_tree_exiting();
    void on_viewport_resized();
    void propagate_layout_to_children();
    void notify_parent_container();
    const ClassInfo* theme_class_for(std::string_view theme_type) const;

    std::array<double, 4> anchors_{0, 0, 0, 0};
    std::array<double, 4> offsets_{0, 0, 0, 0};
    Vector2 pos_;
    Vector2 size_;
    Vector2 custom_min_;
    mutable Vector2 min_cache_;
    mutable bool min_cache_valid_ = false;
    GrowDirection h_grow_ = GROW_DIRECTION_END;
    GrowDirection v_grow_ = GROW_DIRECTION_END;
    Vector2 pivot_;
    double rotation_ = 0.0;
    Vector2 scale_{1, 1};
    LayoutDirection layout_direction_ = LAYOUT_DIRECTION_INHERITED;
    int h_flags_ = SIZE_FILL;
    int v_flags_ = SIZE_FILL;
    double stretch_ratio_ = 1.0;
    MouseFilter mouse_filter_ = MOUSE_FILTER_STOP;
    bool pass_scroll_events_ = true;
    FocusMode focus_mode_ = FOCUS_NONE;
    CursorShape cursor_shape_ = CURSOR_ARROW;
    std::string tooltip_text_;
    bool clip_contents_ = false;
    bool in_layout_ = false;
    LayoutWait layout_wait_ = LayoutWait::none;
    bool settle_queued_ = false;
    static inline int waiting_layouts_ = 0;  // controls whose layout waits (main thread only)
    int bulk_theme_depth_ = 0;
    bool bulk_theme_dirty_ = false;
    ObjectId viewport_connected_ = 0;
    Callable viewport_receiver_;
    std::unique_ptr<ThemeOverrides> theme_;
};

}  // namespace eng
