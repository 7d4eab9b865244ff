/*
 * Mouse, touch and pan events carry two positions: make sets both to the same point, and
 * xformed_by returns a copy in which only position is converted. That copy comes from the virtual
 * clone, so the concrete type is kept, and xform_extra then converts the movements some types
 * hold. Each clone copies its own fields by hand after copy_pointer_fields_to, so a new field must
 * be added there too or it is lost whenever an event is transformed.
 */
#include "engine/input/pointer_events.h"

#include <cstdio>

namespace eng {

namespace {

// %g gives six significant digits and drops trailing zeros: 640 prints as 640, but 1234567 as
// 1.23457e+06.
std::string vec_text(Vector2 v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%g, %g)", v.x, v.y);
    return buf;
}

}  // namespace

// ---- InputEventPointer ----

void InputEventPointer::bind_members(ClassInfo& c) {
    // Both positions are bound here once; the bind_members of the derived types list only what
    // they add.
    c.property("position", &InputEventPointer::position);
    c.property("global_position", &InputEventPointer::global_position);
}

std::shared_ptr<InputEventPointer> InputEventPointer::xformed_by(const Transform2D& xform) const {
    // Working on a copy leaves this event as it was, so it can be transformed again from the same
    // starting point.
    std::shared_ptr<InputEventPointer> copy = clone();
    // global_position is left alone, and Input::record reads that one. With a scale by 2, position
    // (10, 10) becomes (20, 20) while global_position stays (10, 10).
    copy->position = xform.xform(position);
    copy->xform_extra(xform);
    return copy;
}

// Covers only what pointer events have in common; button_mask and modifiers are left to the clones
// of the types that carry them.
void InputEventPointer::copy_pointer_fields_to(InputEventPointer& to) const {
    to.device = device;
    to.position = position;
    to.global_position = global_position;
}

// ---- InputEventMouse ----

void InputEventMouse::bind_members(ClassInfo& c) { c.property("button_mask", &InputEventMouse::button_mask); }

// ---- InputEventMouseButton ----

void InputEventMouseButton::bind_members(ClassInfo& c) {
    c.property("button_index", &InputEventMouseButton::button_index);
    c.property("pressed", &InputEventMouseButton::pressed);
    c.property("double_click", &InputEventMouseButton::double_click);
    c.property("canceled", &InputEventMouseButton::canceled);
    c.property("factor", &InputEventMouseButton::factor);
}

std::shared_ptr<InputEventMouseButton> InputEventMouseButton::make(Vector2 position, MouseButton button, bool pressed,
                                                                   bool double_click) {
    auto e = std::make_shared<InputEventMouseButton>();
    e->position = position;
    e->global_position = position;
    e->button_index = button;
    e->pressed = pressed;
    e->double_click = double_click;
    // Only a press marks its own bit: Right gives 1 << 1 = 2, while a release or a wheel notch
    // keeps the default mask. A caller that knows of other held buttons must set the mask
    // afterwards, as InputInjector does.
    if (pressed && !is_wheel_button(button)) e->button_mask = mouse_button_mask_bit(button);
    return e;
}

std::shared_ptr<InputEventPointer> InputEventMouseButton::clone() const {
    auto e = std::make_shared<InputEventMouseButton>();
    copy_pointer_fields_to(*e);
    e->button_mask = button_mask;
    e->modifiers = modifiers;
    e->button_index = button_index;
    e->pressed = pressed;
    e->double_click = double_click;
    e->canceled = canceled;
    e->factor = factor;
    return e;
}

std::string InputEventMouseButton::as_text() const {
    // The button is printed as its number, so Left shows as 1, and the position is the converted
    // one, not the global one.
    return "InputEventMouseButton: button_index=" + std::to_string(int(button_index)) +
           ", pressed=" + (pressed ? "true" : "false") + ", double_click=" + (double_click ? "true" : "false") +
           ", position=" + vec_text(position);
}

// ---- InputEventMouseMotion ----

void InputEventMouseMotion::bind_members(ClassInfo& c) {
    c.property("relative", &InputEventMouseMotion::relative);
    c.property("velocity", &InputEventMouseMotion::velocity);
}

std::shared_ptr<InputEventMouseMotion> InputEventMouseMotion::make(Vector2 position, Vector2 relative,
                                                                   int button_mask) {
    auto e = std::make_shared<InputEventMouseMotion>();
    e->position = position;
    e->global_position = position;
    e->relative = relative;
    // Input::record takes this mask as the full set of held buttons, so passing 0 during a drag
    // would make them read as released.
    e->button_mask = button_mask;
    return e;
}

std::shared_ptr<InputEventPointer> InputEventMouseMotion::clone() const {
    auto e = std::make_shared<InputEventMouseMotion>();
    copy_pointer_fields_to(*e);
    e->button_mask = button_mask;
    e->modifiers = modifiers;
    e->relative = relative;
    e->velocity = velocity;
    return e;
}

void InputEventMouseMotion::xform_extra(const Transform2D& xform) {
    // A movement has no origin, so it goes through basis_xform and not the xform used for
    // position; otherwise a shifted origin would add movement to a pointer at rest.
    relative = xform.basis_xform(relative);
    velocity = xform.basis_xform(velocity);
}

std::string InputEventMouseMotion::as_text() const {
    return "InputEventMouseMotion: button_mask=" + std::to_string(button_mask) + ", position=" + vec_text(position) +
           ", relative=" + vec_text(relative);
}

// ---- InputEventScreenTouch ----

void InputEventScreenTouch::bind_members(ClassInfo& c) {
    c.property("index", &InputEventScreenTouch::index);
    c.property("pressed", &InputEventScreenTouch::pressed);
    c.property("double_tap", &InputEventScreenTouch::double_tap);
    c.property("canceled", &InputEventScreenTouch::canceled);
}

std::shared_ptr<InputEventScreenTouch> InputEventScreenTouch::make(Vector2 position, bool pressed, int index) {
    auto e = std::make_shared<InputEventScreenTouch>();
    e->position = position;
    e->global_position = position;
    e->pressed = pressed;
    // The index tells fingers apart: Input::record uses it to match a release or a drag to the
    // earlier press.
    e->index = index;
    return e;
}

std::shared_ptr<InputEventPointer> InputEventScreenTouch::clone() const {
    auto e = std::make_shared<InputEventScreenTouch>();
    copy_pointer_fields_to(*e);
    e->index = index;
    e->pressed = pressed;
    e->double_tap = double_tap;
    e->canceled = canceled;
    return e;
}

std::string InputEventScreenTouch::as_text() const {
    return "InputEventScreenTouch: index=" + std::to_string(index) + ", pressed=" + (pressed ? "true" : "false") +
           ", position=" + vec_text(position);
}

// ---- InputEventScreenDrag ----

void InputEventScreenDrag::bind_members(ClassInfo& c) {
    c.property("index", &InputEventScreenDrag::index);
    c.property("relative", &InputEventScreenDrag::relative);
    c.property("velocity", &InputEventScreenDrag::velocity);
}

std::shared_ptr<InputEventScreenDrag> InputEventScreenDrag::make(Vector2 position, Vector2 relative, int index) {
    auto e = std::make_shared<InputEventScreenDrag>();
    e->position = position;
    e->global_position = position;
    // The movement is the caller's to work out; InputInjector measures it from the last position
    // of the same finger. velocity keeps its default.
    e->relative = relative;
    e->index = index;
    return e;
}

std::shared_ptr<InputEventPointer> InputEventScreenDrag::clone() const {
    auto e = std::make_shared<InputEventScreenDrag>();
    copy_pointer_fields_to(*e);
    e->index = index;
    e->relative = relative;
    e->velocity = velocity;
    return e;
}

void InputEventScreenDrag::xform_extra(const Transform2D& xform) {
    // position has already been converted by xformed_by when this runs, so only the two movements
    // are left.
    relative = xform.basis_xform(relative);
    velocity = xform.basis_xform(velocity);
}

std::string InputEventScreenDrag::as_text() const {
    return "InputEventScreenDrag: index=" + std::to_string(index) + ", position=" + vec_text(position) +
           ", relative=" + vec_text(relative);
}

// ---- InputEventPanGesture ----

void InputEventPanGesture::bind_members(ClassInfo& c) { c.property("delta", &InputEventPanGesture::delta); }

std::shared_ptr<InputEventPanGesture> InputEventPanGesture::make(Vector2 position, Vector2 delta) {
    auto e = std::make_shared<InputEventPanGesture>();
    e->position = position;
    e->global_position = position;
    // A pan is a single event with no press or release, and Input::record keeps nothing of it.
    e->delta = delta;
    return e;
}

std::shared_ptr<InputEventPointer> InputEventPanGesture::clone() const {
    auto e = std::make_shared<InputEventPanGesture>();
    copy_pointer_fields_to(*e);
    e->delta = delta;
    e->modifiers = modifiers;
    return e;
}

std::string InputEventPanGesture::as_text() const {
    return "InputEventPanGesture: delta=" + vec_text(delta) + ", position=" + vec_text(position);
}

}  // namespace eng
