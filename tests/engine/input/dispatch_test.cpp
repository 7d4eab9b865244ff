// Input through the real dispatch: events queued into the tree and handed
// out at the next frame's input step, controls first, then _input and
// _unhandled_input on the nodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/input_injector.h"
#include "engine/input/input_state.h"
#include "engine/input/key_events.h"
#include "engine/input/pointer_events.h"
#include "engine/render/node_2d.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_dispatch.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/scroll_container.h"

using eng::Control;
using eng::Vector2;

namespace {

// A 2D item the player drags: a press inside its 100 x 100 square picks it
// up, motion moves it, the release drops it. Mouse or one finger.
class DragItem : public eng::Node2D {
    ENG_CLASS(DragItem, eng::Node2D)

    bool dragging = false;
    int finger = -1;
    std::vector<std::string> seen;

    bool inside(Vector2 p) const { return eng::Rect2(0, 0, 100, 100).has_point(to_local(p)); }

    void _unhandled_input(eng::InputEvent& event) override {
        seen.push_back(event.get_class());
        if (auto* mb = dynamic_cast<eng::InputEventMouseButton*>(&event)) {
            if (mb->button_index != eng::MouseButton::Left) return;
            if (mb->pressed && inside(mb->position)) dragging = true;
            if (!mb->pressed) dragging = false;
            get_tree()->set_input_as_handled();
        } else if (auto* mm = dynamic_cast<eng::InputEventMouseMotion*>(&event)) {
            if (dragging) translate(mm->relative);
        } else if (auto* touch = dynamic_cast<eng::InputEventScreenTouch*>(&event)) {
            if (touch->pressed && inside(touch->position)) finger = touch->index;
            if (!touch->pressed && touch->index == finger) finger = -1;
        } else if (auto* drag = dynamic_cast<eng::InputEventScreenDrag*>(&event)) {
            if (drag->index == finger) translate(drag->relative);
        }
    }
};

// Records what reaches _input.
class Watcher : public eng::Node {
    ENG_CLASS(Watcher, eng::Node)

    std::vector<std::string> seen;
    bool consume = false;
    void _input(eng::InputEvent& event) override {
        seen.push_back(event.get_class() + (event.is_pressed() ? " down" : " up"));
        if (consume) get_tree()->set_input_as_handled();
    }
};

struct DispatchTest : ::testing::Test {
    eng::SceneTree tree;
    eng::InputInjector input{tree};

    DispatchTest() {
        eng::Input::reset();
        dynamic_cast<eng::Viewport*>(tree.get_root())->set_size({1280, 720});
    }
    void frame() { tree.step(1.0 / 60.0); }
    template <class T>
    T* add(T* node, eng::Node* parent = nullptr) {
        (parent ? parent : tree.get_root())->add_child(node);
        return node;
    }
    eng::Button* button_at(eng::Rect2 rect, int* presses, eng::Node* parent = nullptr) {
        auto* b = add(new eng::Button("B"), parent);
        b->set_rect(rect);
        b->connect("pressed", eng::Callable::from(nullptr, [presses] { ++*presses; }));
        return b;
    }
};

}  // namespace

TEST_F(DispatchTest, PressAButton) {
    int presses = 0;
    auto* button = button_at({200, 200, 160, 60}, &presses);
    input.mouse_move({250, 220});
    frame();
    EXPECT_TRUE(button->is_hovered());
    input.click({250, 220});
    EXPECT_EQ(presses, 0);  // queued until the next frame's input step
    frame();
    EXPECT_EQ(presses, 1);
}

TEST_F(DispatchTest, DragA2DItemWithTheMouseAndWithAFinger) {
    auto* item = add(new DragItem());
    item->set_position({100, 100});
    input.mouse_drag({150, 150}, {350, 250}, 5);
    frame();
    EXPECT_TRUE(item->get_position().is_equal_approx({300, 200}));
    EXPECT_FALSE(item->dragging);

    input.touch_drag({320, 220}, {120, 420}, 4);
    frame();
    EXPECT_TRUE(item->get_position().is_equal_approx({100, 400}));
    // The finger came as touches and drags only, never as an emulated mouse press: the
    // only mouse buttons seen are the mouse drag's press and release.
    EXPECT_EQ(std::count(item->seen.begin(), item->seen.end(), "InputEventMouseButton"), 2);

    // A control over the item takes the press; a control that ignores the pointer lets it through.
    auto* cover = add(new eng::Control());
    cover->set_rect({0, 0, 1280, 720});
    input.mouse_drag({150, 450}, {250, 450});
    frame();
    EXPECT_TRUE(item->get_position().is_equal_approx({100, 400}));
    cover->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    input.mouse_drag({150, 450}, {250, 450});
    frame();
    EXPECT_TRUE(item->get_position().is_equal_approx({200, 400}));
}

TEST_F(DispatchTest, ScrollByWheelPanAndTouchDragOverButtons) {
    auto* scroll = add(new eng::ScrollContainer());
    scroll->set_rect({100, 100, 400, 300});
    scroll->set_horizontal_scroll_mode(eng::ScrollContainer::SCROLL_MODE_DISABLED);
    auto* column = add(new eng::VBoxContainer(), scroll);
    int presses = 0;
    std::vector<eng::Button*> buttons;
    for (int i = 0; i < 20; ++i) {
        buttons.push_back(button_at({}, &presses, column));
        buttons.back()->set_custom_minimum_size({0, 60});
    }
    frame();
    eng::ScrollBar* bar = scroll->get_v_scroll_bar();
    ASSERT_TRUE(bar->is_visible());
    EXPECT_EQ(bar->get_max(), 20 * 60 + 19 * column->get_separation());
    EXPECT_EQ(bar->get_page(), 300);

    // The wheel over a button scrolls the area by an eighth of a page; the button stays unpressed.
    input.wheel({200, 200}, eng::MouseButton::WheelDown);
    frame();
    const int notch = int(std::lround(300 / 8.0));
    EXPECT_EQ(scroll->get_v_scroll(), notch);
    input.pan({200, 200}, {0, 8});
    frame();
    EXPECT_EQ(scroll->get_v_scroll(), notch + 300);

    // A finger dragged up from a button scrolls once past the dead zone, and presses nothing.
    const int before = scroll->get_v_scroll();
    input.touch_drag({200, 350}, {200, 150}, 10);
    frame();
    EXPECT_EQ(presses, 0);
    EXPECT_GT(scroll->get_v_scroll(), before + 150);
    EXPECT_FALSE(scroll->is_drag_scrolling());

    // Never past the end.
    for (int i = 0; i < 10; ++i) input.wheel({200, 200}, eng::MouseButton::WheelDown, 10);
    frame();
    EXPECT_EQ(scroll->get_v_scroll(), int(bar->get_max() - bar->get_page()));

    // With follow_focus, a control taking the focus is scrolled into view.
    scroll->set_follow_focus(true);
    buttons.front()->grab_focus();
    EXPECT_EQ(scroll->get_v_scroll(), 0);
    scroll->set_v_scroll(int(bar->get_max()));

    // A short tap still presses the button under the finger, where it is now.
    input.tap({200, 390});
    frame();
    EXPECT_EQ(presses, 1);
    eng::Control* hit = eng::gui::control_at(tree, {200, 390});
    EXPECT_EQ(hit, buttons.back());
}

TEST_F(DispatchTest, ClickARichTextLinkInsideAScrolledArea) {
    auto* scroll = add(new eng::ScrollContainer());
    scroll->set_rect({0, 0, 600, 200});
    scroll->set_horizontal_scroll_mode(eng::ScrollContainer::SCROLL_MODE_DISABLED);
    auto* column = add(new eng::VBoxContainer(), scroll);
    auto* spacer = add(new eng::Control(), column);
    spacer->set_custom_minimum_size({10, 400});
    auto* rich = add(new eng::RichTextLabel(), column);
    rich->set_fit_content(true);
    rich->set_mouse_filter(Control::MOUSE_FILTER_PASS);
    rich->set_text("Meaning: [url=apple]apple[/url] is a fruit.");
    std::vector<std::string> clicked;
    rich->connect("meta_clicked", eng::Callable::from(nullptr, [&](std::string meta) { clicked.push_back(meta); }));
    frame();
    scroll->set_v_scroll(350);
    frame();
    const Vector2 on_link = rich->get_global_position() + rich->get_link_rect(0).center();
    ASSERT_LT(on_link.y, 200);
    input.click(on_link);
    frame();
    EXPECT_EQ(clicked, (std::vector<std::string>{"apple"}));
    // Wheel over the passing rich text still scrolls the area.
    input.wheel(on_link, eng::MouseButton::WheelUp);
    frame();
    EXPECT_LT(scroll->get_v_scroll(), 350);
}

TEST_F(DispatchTest, TypeIntoATextInput) {
    auto* edit = add(new eng::LineEdit());
    edit->set_rect({100, 100, 400, 50});
    edit->set_placeholder("Type any word in your language...");
    edit->set_max_length(12);
    std::vector<std::string> changes, submitted;
    edit->connect("text_changed", eng::Callable::from(nullptr, [&](std::string t) { changes.push_back(t); }));
    edit->connect("text_submitted", eng::Callable::from(nullptr, [&](std::string t) { submitted.push_back(t); }));
    auto* watcher = add(new Watcher());

    // Keys before the input has the focus go to the nodes.
    input.type_text("x");
    frame();
    EXPECT_EQ(edit->get_text(), "");
    EXPECT_FALSE(watcher->seen.empty());

    input.click({150, 125});
    frame();
    ASSERT_TRUE(edit->has_focus());
    watcher->seen.clear();
    input.type_text("apples");
    input.key_tap(eng::Key::Backspace);
    input.key_tap(eng::Key::Enter);
    frame();
    EXPECT_EQ(edit->get_text(), "apple");
    EXPECT_EQ(changes.size(), 7u);
    EXPECT_EQ(changes.back(), "apple");
    EXPECT_EQ(submitted, (std::vector<std::string>{"apple"}));
    // The focused input took every key press (releases go on to the nodes).
    EXPECT_EQ(std::count(watcher->seen.begin(), watcher->seen.end(), "InputEventKey down"), 0);

    // Text from an input method, cut at the maximum length.
    std::vector<std::string> rejected;
    edit->connect("text_change_rejected", eng::Callable::from(nullptr, [&](std::string t) { rejected.push_back(t); }));
    input.key_tap(eng::Key::Home);
    input.ime_preedit("سل");
    input.ime_commit("سلام دوست ");
    frame();
    EXPECT_EQ(edit->get_text(), "سلام دوapple");
    EXPECT_EQ(rejected, (std::vector<std::string>{"ست "}));
    EXPECT_EQ(edit->get_ime_text(), "");

    // A press elsewhere takes the focus away; typing then reaches the nodes again.
    input.click({900, 600});
    input.type_text("z");
    frame();
    EXPECT_FALSE(edit->has_focus());
    EXPECT_EQ(edit->get_text(), "سلام دوapple");
}

TEST_F(DispatchTest, ControlsFirstThenInputThenUnhandledUntilHandled) {
    auto* watcher = add(new Watcher());
    auto* item = add(new DragItem());
    item->set_position({600, 600});

    // Outside every control: _input, then _unhandled_input.
    input.click({10, 10});
    frame();
    EXPECT_EQ(watcher->seen.size(), 3u);  // motion, press, release
    EXPECT_EQ(item->seen.size(), 3u);

    // _input marks it handled: _unhandled_input does not see it.
    watcher->consume = true;
    watcher->seen.clear();
    item->seen.clear();
    input.click({10, 10});
    frame();
    EXPECT_FALSE(watcher->seen.empty());
    EXPECT_TRUE(item->seen.empty());

    // A stopping control takes the press: neither sees it. A passing one lets nodes have it.
    watcher->consume = false;
    watcher->seen.clear();
    auto* panel = add(new eng::Control());
    panel->set_rect({0, 0, 50, 50});
    input.mouse_press({10, 10});
    input.mouse_release({10, 10});
    frame();
    EXPECT_TRUE(watcher->seen.empty());
    panel->set_mouse_filter(Control::MOUSE_FILTER_PASS);
    input.mouse_press({10, 10});
    frame();
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"InputEventMouseButton down"}));
    input.mouse_release({10, 10});
    frame();
}

TEST_F(DispatchTest, PassingControlsHandEventsToTheirParentsAndPressesCaptureTheReleases) {
    auto* outer = add(new eng::Control());
    outer->set_rect({0, 0, 400, 400});
    auto* inner = add(new eng::Control(), outer);
    inner->set_rect({100, 100, 100, 100});
    inner->set_mouse_filter(Control::MOUSE_FILTER_PASS);
    std::vector<std::string> got;
    auto record = [&](const char* who) {
        return eng::Callable::from(nullptr, [&got, who](eng::InputEvent* e) {
            if (auto* mb = dynamic_cast<eng::InputEventMouseButton*>(e))
                got.push_back(std::string(who) + (mb->pressed ? " down " : " up ") + std::to_string(int(mb->position.x)));
        });
    };
    outer->connect("gui_input", record("outer"));
    inner->connect("gui_input", record("inner"));
    // In local coordinates: the inner control sees x 50, its parent x 150.
    input.mouse_press({150, 150});
    input.mouse_release({700, 150});  // released far outside: still delivered to the pressed one
    frame();
    EXPECT_EQ(got, (std::vector<std::string>{"inner down 50", "outer down 150", "inner up 600", "outer up 700"}));

    // Accepting in the inner one keeps it from the parent.
    got.clear();
    inner->connect("gui_input", eng::Callable::from(inner, [inner](eng::InputEvent*) { inner->accept_event(); }));
    input.click({150, 150});
    frame();
    EXPECT_EQ(got, (std::vector<std::string>{"inner down 50", "inner up 50"}));

    // Hover follows the pointer with entered / exited.
    input.mouse_move({50, 50});
    frame();
    std::vector<std::string> hover;
    inner->connect("mouse_entered", eng::Callable::from(nullptr, [&] { hover.push_back("in"); }));
    inner->connect("mouse_exited", eng::Callable::from(nullptr, [&] { hover.push_back("out"); }));
    input.mouse_move({120, 120});
    input.mouse_move({130, 130});
    input.mouse_move({300, 300});
    frame();
    EXPECT_EQ(hover, (std::vector<std::string>{"in", "out"}));
}

TEST_F(DispatchTest, ActionsFromKeysWithRepeatsFiltered) {
    struct Case {
        eng::Key key;
        const char* action;
    };
    for (const Case& c : {Case{eng::Key::Escape, "ui_cancel"}, Case{eng::Key::Back, "ui_cancel"},
                          Case{eng::Key::Enter, "ui_accept"}, Case{eng::Key::KpEnter, "ui_accept"}}) {
        auto press = eng::InputEventKey::make(c.key, true);
        EXPECT_TRUE(press->is_action_pressed(c.action)) << c.action;
        EXPECT_FALSE(press->is_action_pressed(std::string(c.action) == "ui_cancel" ? "ui_accept" : "ui_cancel"));
        auto repeat = eng::InputEventKey::make(c.key, true, 0, true);
        EXPECT_FALSE(repeat->is_action_pressed(c.action));
        EXPECT_TRUE(repeat->is_action_pressed(c.action, true));
        EXPECT_TRUE(eng::InputEventKey::make(c.key, false)->is_action_released(c.action));
    }
    EXPECT_FALSE(eng::InputEventKey::make(eng::Key::A, true, U'a')->is_action_pressed("ui_accept"));
    EXPECT_TRUE(eng::InputEventAction::make("ui_cancel", true)->is_action_pressed("ui_cancel"));

    // Held state while the key is down.
    input.key_press(eng::Key::Escape);
    frame();
    EXPECT_TRUE(eng::Input::is_action_pressed("ui_cancel"));
    EXPECT_TRUE(eng::Input::is_key_pressed(eng::Key::Escape));
    input.key_release(eng::Key::Escape);
    frame();
    EXPECT_FALSE(eng::Input::is_action_pressed("ui_cancel"));
}
