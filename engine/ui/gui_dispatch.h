// The input dispatcher of a tree with controls. For every event it:
//   1. records it in Input (held buttons, keys, touches, the mouse position);
//   2. offers it to the controls: pointer events to the topmost control
//      under the pointer (by drawing layer, z order and tree order) that
//      does not ignore the pointer and is not clipped away, then up through
//      its parents while they let events pass; keys and typed text to the
//      control with keyboard focus;
//   3. if no control handled it, calls _input on the nodes, then
//      _unhandled_input, until one marks it handled.
// A press captures the control that took it: its motion and release go
// there (per finger for touches) until the buttons are up. Hover follows
// the mouse (mouse_entered / mouse_exited) and shows tooltips. A touch is
// never also delivered as a mouse event. While a modal dialog is open,
// pointer events outside it are swallowed.
//
// Installed on a tree by the first control that enters it.
#pragma once

#include <memory>

#include "engine/core/math_types.h"
#include "engine/ui/control.h"

namespace eng {

class SceneTree;
class InputEvent;

namespace gui {

// Installs the dispatcher on the tree, once (later calls do nothing).
void install(SceneTree& tree);
bool is_installed(const SceneTree& tree);

// The control that would take a pointer event at a screen point (nullptr: none).
Control* control_at(SceneTree& tree, Vector2 screen_point);

Control* get_focus_owner(const SceneTree& tree);
Control* get_hovered(const SceneTree& tree);
// The control holding the mouse press (nullptr when no button is down).
Control* get_mouse_capture(const SceneTree& tree);
// The shape the pointer should take now (the hovered control's).
Control::CursorShape get_cursor_shape(const SceneTree& tree);
// The tooltip on show, or nullptr.
Control* get_tooltip_popup(const SceneTree& tree);
// Seconds the mouse has to rest on a control before its tooltip shows.
constexpr double kTooltipDelay = 0.5;

// ---- used by controls ----
void set_focus(Control& control);
void clear_focus(Control& control);  // only when it has the focus
// The event being delivered to gui_input is accepted.
void accept_current_event(Control& control);
// Drops capture, hover and focus held by a control that is leaving or hiding.
void forget_control(Control& control);
// Every press in progress is taken back (the window lost the focus).
void cancel_pointer_captures(SceneTree& tree);
// Modal controls (dialogs): pointer events outside the topmost one are swallowed.
void push_modal(Control& control);
void remove_modal(Control& control);
Control* get_modal(const SceneTree& tree);

}  // namespace gui
}  // namespace eng
