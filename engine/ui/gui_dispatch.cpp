/*
 * Keeps pointer, focus, tooltip and modal state per scene tree in one static map, and turns each
 * input event into calls on controls. install() hooks dispatch() into the tree and a tooltip check
 * into its process_frame signal. dispatch() picks a handler by event type; the pointer handlers
 * find a target through a capture or hit() and pass it to deliver(), which climbs the parents.
 * Controls are held by weak references, so one freed by a callback reads as null here. The public
 * functions at the end work on the same state and do nothing, or return an empty result, for a
 * tree without it.
 */
#include "engine/ui/gui_dispatch.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/input/input_state.h"
#include "engine/input/key_events.h"
#include "engine/input/pointer_events.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/default_theme.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"

namespace eng::gui {

namespace {

// 16777216. Layers sort by number, so the tooltip lies above any layer with a smaller one. Its
// panel ignores the pointer and therefore never becomes a hit target itself.
constexpr int kTooltipLayer = 1 << 24;

// One finger's press: who receives its drags and release. press_global stays at the starting
// point, so _intercept_touch_drag can judge the whole travel and not just the last step.
// taken_over allows a single takeover per press.
struct TouchCapture {
    WeakRef<Control> control;
    Vector2 press_global;
    bool taken_over = false;
};

// The tree is held by id and looked up on use, so a freed tree is noticed instead of being reached
// through a stale pointer.
struct State {
    ObjectId tree = 0;
    WeakRef<Control> mouse_capture;
    WeakRef<Control> hovered;
    WeakRef<Control> focus;
    std::map<int, TouchCapture> touches;
    // Bottom to top. Entries may be dead or hidden; readers search from the back for the first one
    // that is shown.
    std::vector<WeakRef<Control>> modals;
    // The event being delivered to gui_input right now.
    InputEvent* delivering_original = nullptr;
    // For pointer events this is a copy in the receiver's coordinates; for keys it is the same
    // object as the original. Both are null outside a delivery.
    InputEvent* delivering_local = nullptr;
    // Tooltip.
    double hover_since = 0.0;
    // Last mouse position on the screen. It also places the tooltip and is the point at which the
    // cursor shape is asked for.
    Vector2 hover_point;
    WeakRef<Control> tooltip_owner;
    WeakRef<CanvasLayer> tooltip_layer;
    WeakRef<PanelContainer> tooltip_panel;
};

// The local static is built on first use, so initialization order between source files does not
// matter. A std::map keeps references to its other elements valid across inserts and erases, which
// the handlers need: they hold a State& while callbacks run.
std::map<ObjectId, State>& states() {
    static std::map<ObjectId, State> map;
    return map;
}

// Accepts null so that callers can pass a failed cast or the tree of a control that is in none.
State* state_of(const SceneTree* tree) {
    if (!tree) return nullptr;
    auto it = states().find(tree->get_instance_id());
    return it == states().end() ? nullptr : &it->second;
}

State* state_of(const Control& control) { return state_of(control.get_tree()); }

SceneTree* tree_of(const State& s) { return dynamic_cast<SceneTree*>(object_from_id(s.tree)); }

// ---- hit testing ----

struct Ordered {
    int layer;
    int z;
    // Position in the walk: a parent comes before its children and an earlier sibling before a
    // later one, so a larger index is drawn later.
    std::size_t index;
    Control* control;
};

// Every shown control of the tree that may take the pointer, last drawn
// first. One walk down the tree carries each item's layer, z and visibility
// to its children, so no control looks up through its parents; those that
// let the pointer through are left out before their place is worked out: a
// celebration's hundreds of effects are such controls.
std::vector<Ordered> controls_topmost_first(SceneTree& tree) {
    struct Visit {
        Node* node;
        const CanvasLayer* layer;  // the nearest layer above
        bool under_item;           // the parent is a canvas item, whose z and visibility pass down
        bool hidden;
        int z;
    };
    std::vector<Ordered> out;
    std::vector<Visit> stack{{tree.get_root(), nullptr, false, false, 0}};
    for (std::size_t index = 0; !stack.empty(); ++index) {
        const Visit at = stack.back();
        stack.pop_back();
        // A canvas layer or a plain node starts its children afresh: z and visibility pass only
        // from canvas item to canvas item, while the nearest layer carries through plain nodes.
        Visit below{nullptr, at.layer, false, false, 0};
        if (auto* layer = dynamic_cast<CanvasLayer*>(at.node)) {
            below.layer = layer;
        } else if (auto* item = dynamic_cast<CanvasItem*>(at.node)) {
            below.under_item = true;
            // A hidden item's children are still visited, because a plain node or layer further
            // down ends the inheritance and items below it can be shown.
            below.hidden = !item->is_visible() || (at.under_item && at.hidden);
            const bool relative = item->is_z_relative() && !item->is_set_as_top_level() && at.under_item;
            // With a parent at z 5, a relative child with index 2 lands on 7; an absolute or
            // top-level one stays on 2.
            below.z = clamp_value(item->get_z_index() + (relative ? at.z : 0), CanvasItem::kZMin, CanvasItem::kZMax);
            auto* control = dynamic_cast<Control*>(item);
            if (control && !below.hidden && (!at.layer || at.layer->is_visible()) &&
                control->get_mouse_filter() != Control::MOUSE_FILTER_IGNORE) {
                out.push_back({at.layer ? at.layer->get_layer() : 0, below.z, index, control});
            }
        }
        // Pushed last to first, so the first child is popped next and its whole subtree is
        // numbered before its sibling.
        for (int i = at.node->get_child_count() - 1; i >= 0; --i) {
            below.node = at.node->get_child(i);
            stack.push_back(below);
        }
    }
    // Layer decides first, then z, then walk order: z 0 on layer 1 beats z 100 on layer 0. Indices
    // are unique, so there are no ties and an unstable sort gives a fixed order.
    std::sort(out.begin(), out.end(), [](const Ordered& a, const Ordered& b) {
        if (a.layer != b.layer) return a.layer > b.layer;
        if (a.z != b.z) return a.z > b.z;
        return a.index > b.index;
    });
    return out;
}

Vector2 to_local(const Control& control, Vector2 screen) {
    return control.get_global_transform_with_canvas().affine_inverse().xform(screen);
}

// Whether an ancestor that clips its contents hides the point.
bool clipped_away(const Control& control, Vector2 screen) {
    const CanvasItem* item = &control;
    // A top-level item is not clipped by its ancestors, so the climb ends there. The point is
    // tested in each parent's own coordinates, which keeps rotated or scaled clip areas right.
    while (item && !item->is_set_as_top_level()) {
        const CanvasItem* parent = item->get_parent_item();
        if (!parent) break;
        if (parent->clips_children()) {
            const Vector2 p = parent->get_global_transform_with_canvas().affine_inverse().xform(screen);
            if (!parent->get_clip_rect().has_point(p)) return true;
        }
        item = parent;
    }
    return false;
}

// Only the topmost shown modal counts. With A pushed and then B, the controls of A are refused too
// unless they lie under B. With no shown modal every control passes.
bool inside_modal(const State& s, const Control& control) {
    for (auto it = s.modals.rbegin(); it != s.modals.rend(); ++it) {
        if (Control* modal = it->get()) {
            if (!modal->is_visible_in_tree()) continue;
            return modal == &control || modal->is_ancestor_of(&control);
        }
    }
    return true;
}

Control* active_modal(const State& s) {
    for (auto it = s.modals.rbegin(); it != s.modals.rend(); ++it)
        if (Control* modal = it->get(); modal && modal->is_visible_in_tree()) return modal;
    return nullptr;
}

// A control that fails a test is skipped and does not end the search, so a modal's control can
// still be hit beneath something outside the modal that covers it.
Control* hit(State& s, SceneTree& tree, Vector2 screen) {
    for (const Ordered& o : controls_topmost_first(tree)) {
        Control* c = o.control;
        if (!c->has_point(to_local(*c, screen))) continue;
        if (clipped_away(*c, screen)) continue;
        if (!inside_modal(s, *c)) continue;
        return c;
    }
    return nullptr;
}

// ---- delivery ----

// Hands the event to `target`, then up through its parents while they let
// it pass. Returns true when a receiver accepted it (not merely stopped it).
bool is_scroll_event(const InputEventPointer& event) {
    if (auto* mb = dynamic_cast<const InputEventMouseButton*>(&event)) return is_wheel_button(mb->button_index);
    return dynamic_cast<const InputEventPanGesture*>(&event) != nullptr;
}

// The next control up the canvas-item chain (plain 2D items in between are skipped).
Control* parent_control_of(const Control& c) {
    for (CanvasItem* item = c.get_parent_item(); item; item = item->get_parent_item()) {
        if (auto* control = dynamic_cast<Control*>(item)) return control;
        if (item->is_set_as_top_level()) break;
    }
    return nullptr;
}

// The event is marked handled both when accepted and when merely stopped, but only acceptance
// returns true. handle_drag needs the difference: a drag that was only stopped may still be taken
// over by an ancestor.
bool deliver(State& s, Control* target, InputEventPointer& event) {
    bool first = true;
    const bool scroll = is_scroll_event(event);
    for (Control* c = target; c;) {
        // The first control receives the event whatever its filter, since the caller chose it,
        // perhaps as a capture. Further up, ignoring controls are skipped without ending the
        // climb.
        const bool takes = first || c->get_mouse_filter() != Control::MOUSE_FILTER_IGNORE;
        first = false;
        if (takes && c->is_visible_in_tree()) {
            const WeakRef<Control> alive(c);
            // Each receiver gets a new copy made from the original event, so the transforms of the
            // controls passed on the way do not add up.
            std::shared_ptr<InputEventPointer> local =
                event.xformed_by(c->get_global_transform_with_canvas().affine_inverse());
            // Saved and restored rather than cleared: a handler may set off another delivery, and
            // the outer event must be the current one again afterwards.
            InputEvent* prev_original = s.delivering_original;
            InputEvent* prev_local = s.delivering_local;
            s.delivering_original = &event;
            s.delivering_local = local.get();
            c->deliver_gui_input(*local);
            s.delivering_original = prev_original;
            s.delivering_local = prev_local;
            if (local->is_handled() || event.is_handled()) {
                event.set_handled(true);
                return true;
            }
            // The handler freed its own control, so its parents can no longer be found through it.
            // The event ends here, handled but not accepted.
            if (!alive) {
                event.set_handled(true);
                return false;
            }
            // A stopping control can still let scroll events through, so a wheel turn over it
            // reaches a scroll area further up.
            if (c->get_mouse_filter() == Control::MOUSE_FILTER_STOP && !(scroll && c->is_passing_scroll_events())) {
                event.set_handled(true);
                return false;
            }
        }
        if (c->is_set_as_top_level()) break;
        c = parent_control_of(*c);
    }
    return false;
}

// Keys go to the focused control alone, without climbing to its parents. What it does not accept
// is then offered to the nodes by dispatch().
void deliver_key(State& s, InputEvent& event) {
    Control* focus = s.focus.get();
    if (!focus || !focus->is_visible_in_tree()) return;
    InputEvent* prev_original = s.delivering_original;
    InputEvent* prev_local = s.delivering_local;
    s.delivering_original = &event;
    s.delivering_local = &event;
    focus->deliver_gui_input(event);
    s.delivering_original = prev_original;
    s.delivering_local = prev_local;
}

// ---- hover and tooltips ----

void hide_tooltip(State& s) {
    // The panel is hidden and not freed, so show_tooltip() can use it again.
    if (PanelContainer* panel = s.tooltip_panel.get()) panel->hide();
    s.tooltip_owner.reset();
}

// The new state is stored before any callback, so handlers that ask for the hovered control see
// the new one. Exit is reported before enter, and validity is checked between the virtual call and
// the signal because the former may free the control.
void set_hovered(State& s, Control* control, double now) {
    Control* old = s.hovered.get();
    if (old == control) return;
    s.hovered = control;
    s.hover_since = now;
    hide_tooltip(s);
    if (old) {
        old->_mouse_exited();
        if (is_instance_valid(old)) old->emit_signal("mouse_exited");
    }
    // The exit handlers may have moved the hover or freed this control; then no enter is sent.
    if (control && s.hovered.get() == control) {
        control->_mouse_entered();
        if (is_instance_valid(control)) control->emit_signal("mouse_entered");
    }
}

void update_hover(State& s, SceneTree& tree, Vector2 screen) {
    Control* over = hit(s, tree, screen);
    // During a press only the captured control can be hovered. Dragging off it hovers nothing, not
    // the neighbour under the pointer.
    if (Control* capture = s.mouse_capture.get()) over = over == capture ? capture : nullptr;
    // Any movement restarts the delay and takes the tooltip down. An update at the same point over
    // the same control leaves the timer running.
    if (over != s.hovered.get() || screen != s.hover_point) {
        s.hover_since = tree.get_time();
        if (s.tooltip_owner) hide_tooltip(s);
    }
    s.hover_point = screen;
    set_hovered(s, over, tree.get_time());
}

void show_tooltip(State& s, SceneTree& tree, Control& owner, const std::string& text) {
    CanvasLayer* layer = s.tooltip_layer.get();
    // Built on first use, or again if the layer has been freed, and kept for later tooltips.
    if (!layer) {
        layer = new CanvasLayer();
        layer->set_name("GuiTooltipLayer");
        layer->set_layer(kTooltipLayer);
        auto* panel = new PanelContainer();
        panel->set_name("Tooltip");
        panel->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
        panel->add_theme_stylebox_override("panel", default_theme::stylebox("TooltipPanel", "panel"));
        auto* label = new Label();
        label->set_name("TooltipText");
        label->add_theme_font_size_override("font_size", default_theme::font_size("TooltipLabel", "font_size").value_or(14));
        label->add_theme_color_override("font_color",
                                        default_theme::color("TooltipLabel", "font_color").value_or(Color(1, 1, 1, 1)));
        panel->add_child(label);
        layer->add_child(panel);
        tree.get_root()->add_child(layer);
        s.tooltip_layer = layer;
        s.tooltip_panel = panel;
    }
    PanelContainer* panel = s.tooltip_panel.get();
    auto* label = panel ? dynamic_cast<Label*>(panel->get_child(0)) : nullptr;
    if (!label) return;
    label->set_text(text);
    panel->set_size({0, 0});
    panel->show();
    const Vector2 size = panel->get_combined_minimum_size();
    Viewport* vp = viewport_of(layer);
    const Vector2 view = vp ? vp->get_visible_rect().size : Viewport::kFallbackSize.to_vector2();
    // Placed 16 to the right and below the pointer, then pushed back into view: at x 700 in a view
    // 800 wide, a tooltip 200 wide moves from 716 to 600. One larger than the view starts at 0, so
    // its beginning stays readable.
    Vector2 at = s.hover_point + Vector2{16, 16};
    at.x = std::max(0.0, std::min(at.x, view.x - size.x));
    at.y = std::max(0.0, std::min(at.y, view.y - size.y));
    panel->set_rect({at, size});
    s.tooltip_owner = &owner;
}

// Runs on every process_frame. Empty text sets no owner, so the control is asked again on the next
// frame and may still supply a text later.
void tick_tooltip(State& s) {
    SceneTree* tree = tree_of(s);
    if (!tree) return;
    Control* hovered = s.hovered.get();
    if (!hovered || s.tooltip_owner || s.mouse_capture) return;
    if (tree->get_time() - s.hover_since < kTooltipDelay) return;
    const std::string text = hovered->get_tooltip(to_local(*hovered, s.hover_point));
    if (!text.empty()) show_tooltip(s, *tree, *hovered, text);
}

// ---- focus on press ----

void focus_for_press(State& s, Control* target) {
    // The nearest control that takes focus gets it, starting at the target. If there is none up
    // the chain, or nothing was hit, the press drops the current focus.
    for (Control* c = target; c; c = parent_control_of(*c)) {
        if (c->get_focus_mode() != Control::FOCUS_NONE) {
            if (s.focus.get() != c) c->grab_focus();
            return;
        }
        if (c->is_set_as_top_level()) break;
    }
    if (Control* old = s.focus.get()) old->release_focus();
}

// ---- the pointer kinds ----

void handle_mouse_button(State& s, SceneTree& tree, InputEventMouseButton& mb) {
    const Vector2 screen = mb.global_position;
    hide_tooltip(s);
    Control* capture = s.mouse_capture.get();
    Control* target = capture ? capture : hit(s, tree, screen);
    const bool wheel = is_wheel_button(mb.button_index);
    // Only the first button captures; further buttons pressed meanwhile go to the same control.
    // Wheel steps neither capture nor move the focus.
    if (mb.pressed && !wheel) {
        if (!capture) {
            s.mouse_capture = target;
            // The press can change what is under the pointer's hover.
            if (target && s.hovered.get() != target) set_hovered(s, target, tree.get_time());
        }
        if (mb.button_index == MouseButton::Left) focus_for_press(s, target);
    }
    if (target) deliver(s, target, mb);
    // Relies on dispatch() having recorded the event first, so the mask already lacks this button.
    // After left down, right down, left up the capture stays; right up ends it, and the hover is
    // worked out anew without it.
    if (!mb.pressed && !wheel && Input::get_mouse_button_mask() == 0) {
        s.mouse_capture.reset();
        update_hover(s, tree, screen);
    }
}

void handle_mouse_motion(State& s, SceneTree& tree, InputEventMouseMotion& mm) {
    // Hover comes first, as the target depends on it. A capture outranks it and keeps receiving
    // motion while the pointer is outside the control.
    update_hover(s, tree, mm.global_position);
    Control* target = s.mouse_capture.get();
    if (!target) target = s.hovered.get();
    if (target) deliver(s, target, mm);
}

void handle_touch(State& s, SceneTree& tree, InputEventScreenTouch& touch) {
    const Vector2 screen = touch.global_position;
    hide_tooltip(s);
    if (touch.pressed) {
        Control* target = hit(s, tree, screen);
        // Stored even when nothing was hit, so this finger's drags and release go nowhere instead
        // of to whatever it later passes over.
        s.touches[touch.index] = {target, screen, false};
        focus_for_press(s, target);
        if (target) deliver(s, target, touch);
        return;
    }
    Control* target = nullptr;
    if (auto it = s.touches.find(touch.index); it != s.touches.end()) {
        target = it->second.control.get();
        // Erased before delivery, so handlers already find the finger gone; the target has been
        // read out first.
        s.touches.erase(it);
    } else {
        target = hit(s, tree, screen);
    }
    if (target) deliver(s, target, touch);
}

void handle_drag(State& s, SceneTree& tree, InputEventScreenDrag& drag) {
    auto it = s.touches.find(drag.index);
    // A recorded finger keeps its control, even an empty one. Only a drag without a recorded press
    // is hit tested.
    Control* target = it != s.touches.end() ? it->second.control.get() : hit(s, tree, drag.global_position);
    if (!target) return;
    const bool accepted = deliver(s, target, drag);
    if (accepted || it == s.touches.end() || it->second.taken_over) return;
    // An ancestor (a scroll area) may take an untaken drag over.
    for (Control* a = parent_control_of(*target); a; a = parent_control_of(*a)) {
        if (!a->is_visible_in_tree()) break;
        if (a->_intercept_touch_drag(it->second.press_global, drag.global_position)) {
            // The capture moves before the old target is told to cancel, so later drags go
            // straight to the ancestor.
            it->second.taken_over = true;
            it->second.control = a;
            target->_gui_cancel();
            // The first delivery may have marked the drag as handled, which would end the second
            // at once. It is marked again afterwards so that it does not go on to the nodes.
            drag.set_handled(false);
            deliver(s, a, drag);
            drag.set_handled(true);
            return;
        }
        if (a->is_set_as_top_level()) break;
    }
}

// Takes an id because the stored callback may outlive the tree; a lookup that fails ends the call.
void dispatch(ObjectId tree_id, InputEvent& event) {
    auto* tree = dynamic_cast<SceneTree*>(object_from_id(tree_id));
    if (!tree) return;
    State* s = state_of(tree);
    Input::record(event);
    if (s) {
        if (auto* mouse = dynamic_cast<InputEventMouse*>(&event)) {
            if (Viewport* vp = dynamic_cast<Viewport*>(tree->get_root())) vp->set_mouse_position(mouse->global_position);
        }
        if (auto* mb = dynamic_cast<InputEventMouseButton*>(&event))
            handle_mouse_button(*s, *tree, *mb);
        else if (auto* mm = dynamic_cast<InputEventMouseMotion*>(&event))
            handle_mouse_motion(*s, *tree, *mm);
        else if (auto* touch = dynamic_cast<InputEventScreenTouch*>(&event))
            handle_touch(*s, *tree, *touch);
        else if (auto* drag = dynamic_cast<InputEventScreenDrag*>(&event))
            handle_drag(*s, *tree, *drag);
        else if (auto* pointer = dynamic_cast<InputEventPointer*>(&event)) {
            // The general pointer test has to come after the four kinds above, which are pointer
            // events too. Events that reach it use no capture.
            if (Control* target = hit(*s, *tree, pointer->global_position)) deliver(*s, target, *pointer);
        } else {
            deliver_key(*s, event);
        }
        // Outside an open dialog, pointer events go nowhere.
        if (dynamic_cast<InputEventPointer*>(&event) && active_modal(*s)) event.set_handled(true);
    }
    if (!event.is_handled()) tree->propagate_input(event);
    if (!event.is_handled()) tree->propagate_unhandled_input(event);
}

}  // namespace

// ---- public ----

void install(SceneTree& tree) {
    const ObjectId id = tree.get_instance_id();
    if (states().count(id)) return;
    // States of freed trees are dropped here, when another tree is installed.
    for (auto it = states().begin(); it != states().end();) {
        if (!is_instance_valid(it->first))
            it = states().erase(it);
        else
            ++it;
    }
    State& s = states()[id];
    s.tree = id;
    // Both callbacks capture the id and not the State, and look it up on each call.
    tree.set_input_dispatcher([id](InputEvent& event) { dispatch(id, event); });
    tree.connect("process_frame", Callable::from(&tree, [id] {
                     if (State* st = state_of(dynamic_cast<SceneTree*>(object_from_id(id)))) tick_tooltip(*st);
                 }));
}

bool is_installed(const SceneTree& tree) { return state_of(&tree) != nullptr; }

Control* control_at(SceneTree& tree, Vector2 screen_point) {
    State* s = state_of(&tree);
    if (!s) return nullptr;
    return hit(*s, tree, screen_point);
}

Control* get_focus_owner(const SceneTree& tree) {
    State* s = state_of(&tree);
    return s ? s->focus.get() : nullptr;
}

Control* get_hovered(const SceneTree& tree) {
    State* s = state_of(&tree);
    return s ? s->hovered.get() : nullptr;
}

Control* get_mouse_capture(const SceneTree& tree) {
    State* s = state_of(&tree);
    return s ? s->mouse_capture.get() : nullptr;
}

Control::CursorShape get_cursor_shape(const SceneTree& tree) {
    State* s = state_of(&tree);
    // The pressed control keeps its cursor shape while the pointer is dragged outside it.
    Control* c = s ? (s->mouse_capture ? s->mouse_capture.get() : s->hovered.get()) : nullptr;
    if (!c) return Control::CURSOR_ARROW;
    return c->get_cursor_shape(to_local(*c, s->hover_point));
}

Control* get_tooltip_popup(const SceneTree& tree) {
    State* s = state_of(&tree);
    if (!s) return nullptr;
    PanelContainer* panel = s->tooltip_panel.get();
    // Also requires a living owner: once the owner is freed, the panel no longer counts as a
    // tooltip on show.
    return panel && panel->is_visible() && s->tooltip_owner ? panel : nullptr;
}

// The focus is switched before the old control hears of it, so its handlers see the new owner.
// They may move the focus again; the enter part and the walk over the ancestors therefore run only
// while this control still has it.
void set_focus(Control& control) {
    State* s = state_of(control);
    if (!s || s->focus.get() == &control) return;
    Control* old = s->focus.get();
    s->focus = &control;
    if (old) {
        old->_focus_exited();
        if (is_instance_valid(old)) old->emit_signal("focus_exited");
        old->queue_redraw();
    }
    if (s->focus.get() == &control) {
        control._focus_entered();
        control.emit_signal("focus_entered");
        control.queue_redraw();
        for (Control* a = parent_control_of(control); a && s->focus.get() == &control; a = parent_control_of(*a))
            a->_descendant_focused(control);
    }
}

void clear_focus(Control& control) {
    State* s = state_of(control);
    if (!s || s->focus.get() != &control) return;
    // Reset first, so that a handler calling back into this function returns at the check above.
    s->focus.reset();
    control._focus_exited();
    control.emit_signal("focus_exited");
    control.queue_redraw();
}

// Marks the receiver's copy, which its handler is reading, as well as the original. Outside a
// delivery both pointers are null and nothing happens.
void accept_current_event(Control& control) {
    State* s = state_of(control);
    if (!s) return;
    if (s->delivering_local) s->delivering_local->set_handled(true);
    if (s->delivering_original) s->delivering_original->set_handled(true);
}

void forget_control(Control& control) {
    State* s = state_of(control);
    if (!s) return;
    if (s->mouse_capture.get() == &control) {
        s->mouse_capture.reset();
        control._gui_cancel();
    }
    for (auto& [index, touch] : s->touches) {
        if (touch.control.get() == &control) {
            // The entry stays with an empty control, so the rest of this finger's events reach
            // nobody rather than a control underneath.
            touch.control.reset();
            control._gui_cancel();
        }
    }
    // Nothing new is hovered here; the next mouse event looks for it.
    if (s->hovered.get() == &control) {
        s->hovered.reset();
        hide_tooltip(*s);
        control._mouse_exited();
        control.emit_signal("mouse_exited");
    }
    if (s->focus.get() == &control) clear_focus(control);
}

void cancel_pointer_captures(SceneTree& tree) {
    State* s = state_of(&tree);
    if (!s) return;
    // Collected and cleared before any cancel runs, so the callbacks see no press in progress. A
    // control held by two fingers is told twice, and each is checked because an earlier cancel may
    // have freed it.
    std::vector<Control*> held;
    if (Control* c = s->mouse_capture.get()) held.push_back(c);
    for (auto& [index, touch] : s->touches)
        if (Control* c = touch.control.get()) held.push_back(c);
    s->mouse_capture.reset();
    s->touches.clear();
    for (Control* c : held)
        if (is_instance_valid(c)) c->_gui_cancel();
}

void push_modal(Control& control) {
    State* s = state_of(control);
    if (!s) return;
    // Pushing a control again moves it to the top instead of listing it twice.
    remove_modal(control);
    s->modals.emplace_back(&control);
}

void remove_modal(Control& control) {
    State* s = state_of(control);
    if (!s) return;
    // Entries of freed controls are swept out along the way.
    std::erase_if(s->modals, [&](const WeakRef<Control>& m) { return !m || m.get() == &control; });
}

Control* get_modal(const SceneTree& tree) {
    State* s = state_of(&tree);
    return s ? active_modal(*s) : nullptr;
}

}  // namespace eng::gui
