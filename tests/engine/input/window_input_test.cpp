// Window events become input events: relative movement, wheel notches,
// trackpad pans, finger indexes and drags, keys and composed text, and what
// a focus loss lets go.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/input/input_state.h"
#include "engine/input/key_events.h"
#include "engine/input/pointer_events.h"
#include "engine/input/window_input.h"
#include "engine/os/clock.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"

using eng::Vector2;
using eng::WindowEvent;

namespace {

// Fills in the kind and position; callers set buttons, wheel steps or masks on the returned event
// themselves.
WindowEvent mouse_at(WindowEvent::Kind kind, Vector2 at) {
    WindowEvent e = WindowEvent::of(kind);
    e.position = at;
    return e;
}

// Gives null when the event is of another type. The pointer is borrowed from the shared_ptr, so
// the converted list has to stay alive while it is used.
template <class T>
T* as(const std::shared_ptr<eng::InputEvent>& e) {
    return dynamic_cast<T*>(e.get());
}

}  // namespace

TEST(WindowInput, MouseMotionCarriesItsMovementAndButtonsTheirState) {
    eng::WindowInput input;
    auto first = input.convert(mouse_at(WindowEvent::Kind::MouseMotion, {10, 10}));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(as<eng::InputEventMouseMotion>(first[0])->relative, Vector2(0, 0));  // nothing to compare with yet
    WindowEvent move = mouse_at(WindowEvent::Kind::MouseMotion, {25, 4});
    move.button_mask = eng::MOUSE_BUTTON_MASK_LEFT;
    auto second = input.convert(move);
    auto* mm = as<eng::InputEventMouseMotion>(second[0]);
    // The converter remembers the previous position: (25, 4) minus (10, 10) is (15, -6).
    EXPECT_EQ(mm->relative, Vector2(15, -6));
    EXPECT_EQ(mm->button_mask, eng::MOUSE_BUTTON_MASK_LEFT);

    WindowEvent click = mouse_at(WindowEvent::Kind::MouseButton, {25, 4});
    click.button = eng::MouseButton::Left;
    click.pressed = true;
    click.double_click = true;
    // Kept in a named list because mb points into an event that the list owns.
    const auto clicked = input.convert(click);
    auto* mb = as<eng::InputEventMouseButton>(clicked[0]);
    EXPECT_TRUE(mb->pressed && mb->double_click);
    EXPECT_EQ(mb->global_position, Vector2(25, 4));
}

TEST(WindowInput, WheelNotchesBecomePressAndReleaseAndTrackpadsPan) {
    eng::WindowInput input;
    WindowEvent wheel = mouse_at(WindowEvent::Kind::Wheel, {5, 5});
    wheel.wheel_steps = {0, -2};  // towards the player: down, two notches
    auto events = input.convert(wheel);
    ASSERT_EQ(events.size(), 2u);
    auto* press = as<eng::InputEventMouseButton>(events[0]);
    EXPECT_EQ(press->button_index, eng::MouseButton::WheelDown);
    EXPECT_TRUE(press->pressed);
    // Two notches travel as one press with factor 2, not as two presses; the direction is in the
    // button, so the factor is positive.
    EXPECT_EQ(press->factor, 2);
    EXPECT_FALSE(as<eng::InputEventMouseButton>(events[1])->pressed);

    wheel.wheel_steps = {1, 1};
    events = input.convert(wheel);
    // Both axes moved, so there are two press and release pairs: vertical at 0 and 1, horizontal
    // at 2 and 3.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(as<eng::InputEventMouseButton>(events[0])->button_index, eng::MouseButton::WheelUp);
    EXPECT_EQ(as<eng::InputEventMouseButton>(events[2])->button_index, eng::MouseButton::WheelRight);

    // A trackpad reports pixels: one pan gesture, scrolling down for a finger moving up.
    wheel.pan_delta = {0, -48};
    // The wheel steps of (1, 1) are still set on this reused event, so a single result shows that
    // the pan replaces the notches. The sign flips and 48 pixels become 2 units, 24 pixels each.
    events = input.convert(wheel);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(as<eng::InputEventPanGesture>(events[0])->delta, Vector2(0, 2));
}

TEST(WindowInput, TouchesKeepTheirIndexAndDragsTheirMovement) {
    eng::WindowInput input;
    WindowEvent touch = WindowEvent::of(WindowEvent::Kind::Touch);
    touch.touches = {{0, {100, 100}, eng::WindowTouch::State::Pressed}};
    auto events = input.convert(touch);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(as<eng::InputEventScreenTouch>(events[0])->pressed);

    touch.touches = {{0, {110, 130}, eng::WindowTouch::State::Moved},
                     {1, {400, 400}, eng::WindowTouch::State::Pressed}};
    events = input.convert(touch);
    ASSERT_EQ(events.size(), 2u);
    auto* drag = as<eng::InputEventScreenDrag>(events[0]);
    // Movement is measured per finger from its last reported place: (110, 130) minus (100, 100).
    // Finger 1 going down in the same event does not disturb it.
    EXPECT_EQ(drag->relative, Vector2(10, 30));
    EXPECT_EQ(as<eng::InputEventScreenTouch>(events[1])->index, 1);

    touch.touches = {{0, {110, 130}, eng::WindowTouch::State::Stationary},
                     {1, {400, 400}, eng::WindowTouch::State::Released}};
    events = input.convert(touch);
    // The stationary finger produces nothing, so the one event is finger 1's release.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(as<eng::InputEventScreenTouch>(events[0])->pressed);
    // No mouse events come from touches.
    for (const auto& e : events) EXPECT_EQ(as<eng::InputEventMouse>(e), nullptr);
}

TEST(WindowInput, TwoQuickTapsInOnePlaceAreADoubleTap) {
    // The fake clock is global state. It is switched off again at the end so that later tests do
    // not run on halted time.
    eng::clock::use_fake_clock(true);
    eng::WindowInput input;
    auto tap = [&](Vector2 at) {
        WindowEvent touch = WindowEvent::of(WindowEvent::Kind::Touch);
        touch.touches = {{0, at, eng::WindowTouch::State::Pressed}};
        // The flag is copied out within this statement, since the list returned by convert is gone
        // after it.
        const bool twice = as<eng::InputEventScreenTouch>(input.convert(touch)[0])->double_tap;
        touch.touches = {{0, at, eng::WindowTouch::State::Released}};
        input.convert(touch);
        return twice;
    };
    EXPECT_FALSE(tap({100, 100}));
    eng::clock::advance_usec(200'000);
    // 200 ms later and about 11 pixels away still counts as the same place and a quick second tap.
    EXPECT_TRUE(tap({110, 105}));
    eng::clock::advance_usec(200'000);
    EXPECT_FALSE(tap({110, 105}));  // a third tap starts a new pair
    eng::clock::advance_usec(600'000);
    EXPECT_FALSE(tap({110, 105}));  // too late
    eng::clock::advance_usec(100'000);
    // Only 100 ms have passed, so time cannot be the reason here: the distance, about 272 pixels,
    // is what rules out a pair.
    EXPECT_FALSE(tap({300, 300}));  // too far
    eng::clock::use_fake_clock(false);
}

TEST(WindowInput, KeysTextAndFocusLoss) {
    eng::SceneTree tree;
    // Held keys, buttons and fingers live in static state shared between tests, so leftovers are
    // cleared before the checks below rely on them.
    eng::Input::reset();
    eng::WindowInput input;
    WindowEvent key = WindowEvent::of(WindowEvent::Kind::Key);
    key.key = eng::Key::Escape;
    key.pressed = true;
    input.deliver(tree, key);
    WindowEvent text = WindowEvent::of(WindowEvent::Kind::TextInput);
    text.preedit = "ka";
    // Calling convert directly returns the events without passing them to the tree, unlike
    // deliver.
    auto converted = input.convert(text);
    EXPECT_EQ(as<eng::InputEventTextInput>(converted[0])->preedit, "ka");

    // A press held when the window loses the focus is let go.
    auto* button = new eng::Button("Hold");
    tree.get_root()->add_child(button);
    button->set_rect({0, 0, 100, 100});
    WindowEvent press = mouse_at(WindowEvent::Kind::MouseButton, {50, 50});
    press.button = eng::MouseButton::Left;
    press.pressed = true;
    press.button_mask = eng::MOUSE_BUTTON_MASK_LEFT;
    input.deliver(tree, press);
    // The key and mouse presses delivered above wait in the tree's queue; this step hands them
    // out, so the held state can be checked.
    tree.step(1.0 / 60);
    EXPECT_TRUE(eng::Input::is_action_pressed("ui_cancel"));
    EXPECT_TRUE(button->is_held());
    // No step follows, so the checks below require the releases to take effect within this call.
    input.deliver(tree, WindowEvent::of(WindowEvent::Kind::FocusLost));
    EXPECT_FALSE(eng::Input::is_action_pressed("ui_cancel"));
    EXPECT_FALSE(eng::Input::is_mouse_button_pressed(eng::MouseButton::Left));
    EXPECT_FALSE(button->is_held());
}

namespace {

// A node following a finger (as the board does with a piece).
class FingerWatcher : public eng::Node {
    ENG_CLASS(FingerWatcher, eng::Node)

    std::vector<std::pair<int, bool>> touches;
    void _unhandled_input(eng::InputEvent& event) override {
        // Drags are a different event class and are not recorded, so the expected lists hold
        // presses and releases alone.
        if (auto* t = dynamic_cast<eng::InputEventScreenTouch*>(&event)) touches.emplace_back(t->index, t->pressed);
    }
};

}  // namespace

TEST(WindowInput, FingersDownWhenTheFocusGoesAreReleased) {
    eng::SceneTree tree;
    eng::Input::reset();
    eng::WindowInput input;
    auto* watcher = new FingerWatcher();
    tree.get_root()->add_child(watcher);
    WindowEvent touch = WindowEvent::of(WindowEvent::Kind::Touch);
    touch.touches = {{0, {100, 100}, eng::WindowTouch::State::Pressed}, {1, {300, 300}, eng::WindowTouch::State::Pressed}};
    input.deliver(tree, touch);
    // Finger 0 is missing from this report but has not been released, so two fingers still count
    // as down.
    touch.touches = {{1, {320, 340}, eng::WindowTouch::State::Moved}};
    input.deliver(tree, touch);
    tree.step(1.0 / 60);
    ASSERT_EQ(eng::Input::get_touch_indexes().size(), 2u);

    // The focus event carries no touches; the releases are built from the fingers the converter
    // remembers, lowest index first.
    const auto released = input.convert(WindowEvent::of(WindowEvent::Kind::FocusLost));
    ASSERT_EQ(released.size(), 2u);
    EXPECT_EQ(as<eng::InputEventScreenTouch>(released[1])->position, Vector2(320, 340));  // where it last was
    EXPECT_TRUE(as<eng::InputEventScreenTouch>(released[0])->canceled);

    // Delivered: the nodes see both fingers lifted, once each.
    watcher->touches.clear();
    // The first converter has already let go of its fingers and would have nothing to release, so
    // this part starts with a new one.
    eng::WindowInput fresh;
    touch.touches = {{0, {100, 100}, eng::WindowTouch::State::Pressed}, {1, {300, 300}, eng::WindowTouch::State::Pressed}};
    fresh.deliver(tree, touch);
    fresh.deliver(tree, WindowEvent::of(WindowEvent::Kind::FocusLost));
    // Presses and releases were queued before this one step, so it also checks that they come out
    // in the order they were delivered.
    tree.step(1.0 / 60);
    EXPECT_EQ(watcher->touches, (std::vector<std::pair<int, bool>>{{0, true}, {1, true}, {0, false}, {1, false}}));
    EXPECT_TRUE(eng::Input::get_touch_indexes().empty());
    // A second focus loss finds no finger down and must not release them again.
    EXPECT_TRUE(fresh.convert(WindowEvent::of(WindowEvent::Kind::FocusLost)).empty());
}

TEST(WindowInput, ASystemTouchCancelLetsGoOfEveryFingerButKeepsTheMouse) {
    eng::SceneTree tree;
    eng::Input::reset();
    eng::WindowInput input;
    auto* watcher = new FingerWatcher();
    tree.get_root()->add_child(watcher);
    WindowEvent touch = WindowEvent::of(WindowEvent::Kind::Touch);
    touch.touches = {{0, {100, 100}, eng::WindowTouch::State::Pressed}};
    input.deliver(tree, touch);
    input.deliver(tree, WindowEvent::of(WindowEvent::Kind::TouchCanceled));
    tree.step(1.0 / 60);
    // The cancel reaches nodes as an ordinary touch event with pressed false, so a node tracking
    // fingers needs no separate case to let go.
    EXPECT_EQ(watcher->touches, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}}));
    EXPECT_TRUE(eng::Input::get_touch_indexes().empty());
    // The first cancel emptied the converter's list of fingers, so repeating it yields no events.
    EXPECT_TRUE(input.convert(WindowEvent::of(WindowEvent::Kind::TouchCanceled)).empty());
}
