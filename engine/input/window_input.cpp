/*
 * Turns each window event into zero or more input events and queues them into the scene tree. The
 * handler set by attach() holds one converter and passes events to deliver(), which calls
 * convert() and pushes the results in order. The converter remembers the last mouse position, the
 * fingers down and the last press between events, because movement, drags and double taps come
 * from comparing an event with earlier ones. Events must therefore reach the same converter in the
 * order they happened.
 */
#include "engine/input/window_input.h"

#include <cmath>

#include "engine/input/input_state.h"
#include "engine/input/key_events.h"
#include "engine/input/pointer_events.h"
#include "engine/os/clock.h"
#include "engine/render/game_window.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/gui_dispatch.h"

namespace eng {

namespace {

// The amount travels in `factor` and the direction in the button, so callers pass a positive
// amount.
std::shared_ptr<InputEventMouseButton> wheel_event(const WindowEvent& e, MouseButton button, double amount,
                                                   bool pressed) {
    auto out = InputEventMouseButton::make(e.position, button, pressed);
    out->factor = amount;
    out->button_mask = e.button_mask;
    out->modifiers = e.modifiers;
    return out;
}

}  // namespace

std::vector<std::shared_ptr<InputEvent>> WindowInput::convert(const WindowEvent& e) {
    std::vector<std::shared_ptr<InputEvent>> out;
    switch (e.kind) {
        case WindowEvent::Kind::MouseButton: {
            auto mb = InputEventMouseButton::make(e.position, e.button, e.pressed, e.double_click);
            mb->button_mask = e.button_mask;
            mb->modifiers = e.modifiers;
            mouse_ = e.position;
            mouse_known_ = true;
            out.push_back(mb);
            break;
        }
        case WindowEvent::Kind::MouseMotion: {
            // With no known earlier position the movement is zero, so the first motion causes no
            // jump; from (100, 50) to (104, 47) it is (4, -3).
            const Vector2 relative = mouse_known_ ? e.position - mouse_ : Vector2{};
            auto mm = InputEventMouseMotion::make(e.position, relative, e.button_mask);
            mm->modifiers = e.modifiers;
            mouse_ = e.position;
            mouse_known_ = true;
            out.push_back(mm);
            break;
        }
        case WindowEvent::Kind::Wheel: {
            // Any pan movement takes precedence and the wheel steps are then ignored. The sign
            // flips: a pan_delta y of -48 becomes 48 / 24 = 2 steps down.
            if (e.pan_delta.x != 0.0 || e.pan_delta.y != 0.0) {
                // A trackpad: one pan gesture (positive y scrolls down), not wheel presses too.
                auto pan = InputEventPanGesture::make(e.position, e.pan_delta * (-1.0 / kPanPixelsPerStep));
                pan->modifiers = e.modifiers;
                out.push_back(pan);
                break;
            }
            // Each axis gives one press and release pair however far it turned: y steps of -2
            // become WheelDown with factor 2. A zero axis gives nothing.
            auto notch = [&](double steps, MouseButton positive, MouseButton negative) {
                if (steps == 0.0) return;
                const MouseButton button = steps > 0 ? positive : negative;
                out.push_back(wheel_event(e, button, std::abs(steps), true));
                out.push_back(wheel_event(e, button, std::abs(steps), false));
            };
            notch(e.wheel_steps.y, MouseButton::WheelUp, MouseButton::WheelDown);
            notch(e.wheel_steps.x, MouseButton::WheelRight, MouseButton::WheelLeft);
            break;
        }
        case WindowEvent::Kind::Touch:
            for (const WindowTouch& t : e.touches) {
                switch (t.state) {
                    case WindowTouch::State::Pressed: {
                        touches_[t.index] = t.position;
                        auto press = InputEventScreenTouch::make(t.position, true, t.index);
                        const std::uint64_t now = clock::ticks_msec();
                        // Three quick presses on one spot give single, double, single, since the
                        // second clears `tapped_`. The finger index is not compared, so two
                        // different fingers can form a pair.
                        press->double_tap = tapped_ && now - last_tap_msec_ <= kDoubleTapMsec &&
                                            t.position.distance_to(last_tap_) <= kDoubleTapDistance;
                        // A double tap ends the pair; the next press starts afresh.
                        tapped_ = !press->double_tap;
                        last_tap_msec_ = now;
                        last_tap_ = t.position;
                        out.push_back(press);
                        break;
                    }
                    case WindowTouch::State::Moved: {
                        auto it = touches_.find(t.index);
                        // Read the old position before the next line overwrites it. A finger not
                        // tracked yet starts from its own position, so it yields no drag until it
                        // moves again.
                        const Vector2 from = it != touches_.end() ? it->second : t.position;
                        touches_[t.index] = t.position;
                        if (t.position != from) out.push_back(InputEventScreenDrag::make(t.position, t.position - from, t.index));
                        break;
                    }
                    case WindowTouch::State::Released:
                        touches_.erase(t.index);
                        out.push_back(InputEventScreenTouch::make(t.position, false, t.index));
                        break;
                    case WindowTouch::State::Stationary: break;
                }
            }
            break;
        case WindowEvent::Kind::Key: {
            // A release carries no character: unicode is passed on only for presses.
            auto key = InputEventKey::make(e.key, e.pressed, e.pressed ? e.unicode : 0, e.echo);
            key->modifiers = e.modifiers;
            out.push_back(key);
            break;
        }
        case WindowEvent::Kind::TextInput:
            // An empty one still matters: it ends a composition.
            out.push_back(InputEventTextInput::make(e.commit, e.preedit));
            break;
        case WindowEvent::Kind::FocusLost:
        case WindowEvent::Kind::TouchCanceled:
            // Fingers still down are let go where they last were (marked as
            // canceled, not lifted by the player), so a node dragging with
            // one (a piece) drops it instead of holding it on.
            for (const auto& [index, position] : touches_) {
                auto release = InputEventScreenTouch::make(position, false, index);
                release->canceled = true;
                out.push_back(release);
            }
            touches_.clear();
            // The pointer may return anywhere, so the next motion must not be measured from the
            // old spot. A touch cancel leaves the mouse alone.
            if (e.kind == WindowEvent::Kind::FocusLost) mouse_known_ = false;
            break;
        default: break;
    }
    return out;
}

void WindowInput::deliver(SceneTree& tree, const WindowEvent& event) {
    // Held state and captures are cleared before the canceled touch releases are queued.
    if (event.kind == WindowEvent::Kind::FocusLost) Input::reset();
    if (event.kind == WindowEvent::Kind::FocusLost || event.kind == WindowEvent::Kind::TouchCanceled)
        gui::cancel_pointer_captures(tree);
    for (auto& e : convert(event)) tree.push_input(std::move(e));
}

void WindowInput::attach(GameWindow& window, SceneTree& tree, std::function<void(const WindowEvent&)> also) {
    auto input = std::make_shared<WindowInput>();
    // The handler keeps the tree's id, not a pointer, and looks it up per event, so events after
    // the tree is gone reach only `also`.
    const ObjectId tree_id = tree.get_instance_id();
    window.set_event_handler([input, tree_id, also = std::move(also)](const WindowEvent& event) {
        if (also) also(event);
        if (auto* t = dynamic_cast<SceneTree*>(object_from_id(tree_id))) input->deliver(*t, event);
    });
}

}  // namespace eng
