// Buttons through the real dispatch: press and release modes, releases
// outside, toggling, disabled buttons, touches, check boxes, texture buttons
// with click masks, the drop-down list and Enter on the focused button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_injector.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/gui_dispatch.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/option_button.h"
#include "engine/ui/popup_list.h"
#include "engine/ui/texture_button.h"
#include "tests/engine/ui/ui_test_support.h"

using eng::Rect2;
using eng::Vector2;

namespace {

struct ButtonTest : ui_test::TreeFixture {
    eng::InputInjector input{tree};
    std::vector<std::string> log;

    template <class B>
    B* place(B* button, Rect2 rect) {
        add(button);
        button->set_rect(rect);
        for (const char* signal : {"pressed", "button_down", "button_up"}) {
            button->connect(signal, eng::Callable::from(nullptr, [this, signal] { log.push_back(signal); }));
        }
        button->connect("toggled", eng::Callable::from(nullptr, [this](bool on) {
                            log.push_back(on ? "toggled on" : "toggled off");
                        }));
        return button;
    }
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(ButtonTest, ReleaseModeFiresOnlyOnAReleaseInside) {
    auto* button = place(new eng::Button("OK"), {100, 100, 120, 50});
    input.click({150, 120});
    frame();
    EXPECT_EQ(log, (Log{"button_down", "pressed", "button_up"}));

    // Press inside, release outside: no action; the release still reaches the button.
    log.clear();
    input.mouse_press({150, 120});
    input.mouse_move({400, 400});
    frame();
    EXPECT_EQ(button->get_draw_mode(), eng::BaseButton::DRAW_NORMAL);  // shows unpressed while outside
    input.mouse_release({400, 400});
    frame();
    EXPECT_EQ(log, (Log{"button_down", "button_up"}));
    EXPECT_EQ(eng::gui::get_mouse_capture(tree), nullptr);

    // A right click does nothing by default.
    log.clear();
    input.click({150, 120}, eng::MouseButton::Right);
    frame();
    EXPECT_TRUE(log.empty());
}

TEST_F(ButtonTest, PressModeFiresOnThePressAndToggles) {
    auto* button = place(new eng::Button("START"), {0, 0, 100, 40});
    button->set_action_mode(eng::BaseButton::ACTION_MODE_BUTTON_PRESS);
    button->set_toggle_mode(true);
    input.mouse_press({10, 10});
    frame();
    EXPECT_EQ(log, (Log{"button_down", "toggled on", "pressed"}));
    EXPECT_TRUE(button->is_pressed());
    input.mouse_release({500, 500});
    frame();
    EXPECT_EQ(log.back(), "button_up");

    // Setting the state by code tells "toggled", but not "pressed".
    log.clear();
    button->set_pressed(false);
    button->set_pressed_no_signal(true);
    EXPECT_EQ(log, (Log{"toggled off"}));
    EXPECT_TRUE(button->is_pressed());
}

TEST_F(ButtonTest, DisabledButtonsSwallowThePointerAndDoNothing) {
    auto* below = place(new eng::Button("Below"), {0, 0, 200, 200});
    auto* button = place(new eng::Button("Locked"), {50, 50, 100, 100});
    button->set_disabled(true);
    input.click({100, 100});
    frame();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(button->get_draw_mode(), eng::BaseButton::DRAW_DISABLED);
    // Enabled again it works; a press beside it goes to the button below.
    button->set_disabled(false);
    input.click({100, 100});
    input.click({10, 10});
    frame();
    EXPECT_EQ(log.size(), 6u);
    EXPECT_EQ(eng::gui::control_at(tree, {10, 10}), below);
}

TEST_F(ButtonTest, ATouchPressesOnceWithoutAnEmulatedMouseClick) {
    auto* button = place(new eng::Button("Tap"), {0, 0, 100, 100});
    int presses = 0;
    button->connect("pressed", eng::Callable::from(nullptr, [&] { ++presses; }));
    input.tap({50, 50});
    frame();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(log, (Log{"button_down", "pressed", "button_up"}));
    // No mouse button went down anywhere.
    EXPECT_EQ(eng::Input::get_mouse_button_mask(), 0);

    // Two fingers: the second finger on the held button does not press it again.
    log.clear();
    input.touch_press({50, 50}, 0);
    input.touch_press({60, 60}, 1);
    input.touch_release({60, 60}, 1);
    input.touch_release({50, 50}, 0);
    frame();
    EXPECT_EQ(log, (Log{"button_down", "pressed", "button_up"}));
}

TEST_F(ButtonTest, CheckBoxTogglesAndGrowsForItsBox) {
    auto* check = place(new eng::CheckBox("Sound"), {0, 0, 200, 40});
    eng::Button plain("Sound");
    EXPECT_GT(check->get_combined_minimum_size().x, plain.get_combined_minimum_size().x);
    input.click({20, 20});
    input.click({20, 20});
    frame();
    EXPECT_EQ(log, (Log{"button_down", "toggled on", "pressed", "button_up", "button_down", "toggled off", "pressed",
                        "button_up"}));
}

TEST_F(ButtonTest, TextureButtonTakesPressesOnlyInsideItsClickMask) {
    // A 20 x 20 picture whose left half is solid.
    eng::Image picture = eng::Image::create(20, 20);
    picture.fill_rect(eng::Rect2i(0, 0, 10, 20), eng::Color(1, 0, 0, 1));
    auto texture = eng::ImageTexture::create_from_image(picture);
    auto* button = place(new eng::TextureButton(), {100, 100, 0, 0});
    button->set_texture_normal(texture);
    button->set_click_mask(eng::BitMap::create_from_image_alpha(picture));
    EXPECT_EQ(button->get_size(), Vector2(20, 20));
    input.click({105, 110});  // solid half
    input.click({115, 110});  // clear half: falls through
    frame();
    EXPECT_EQ(log, (Log{"button_down", "pressed", "button_up"}));

    // Stretched to 40 x 40, the mask stretches with the picture.
    log.clear();
    button->set_ignore_texture_size(true);
    button->set_size({40, 40});
    EXPECT_TRUE(button->has_point({15, 30}));
    EXPECT_FALSE(button->has_point({25, 30}));
}

TEST_F(ButtonTest, DropDownChoosesByPointerAndSelectsByCodeSilently) {
    auto* options = place(new eng::OptionButton(), {100, 100, 200, 40});
    for (const char* item : {"Prefer not to say", "Female", "Male", "Other"}) options->add_item(item);
    EXPECT_EQ(options->get_selected(), 0);
    EXPECT_EQ(options->get_text(), "Prefer not to say");
    std::vector<int> chosen;
    options->connect("item_selected", eng::Callable::from(nullptr, [&](int index) { chosen.push_back(index); }));

    options->select(2);  // by code: no signal
    EXPECT_EQ(options->get_text(), "Male");
    EXPECT_TRUE(chosen.empty());

    input.click({150, 120});
    frame();
    eng::PopupList* popup = options->get_popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->is_open());
    const Rect2 list = popup->get_list_rect();
    EXPECT_GE(list.position.y, 140);  // below the button
    const double row = popup->row_height();
    const Vector2 second_row{list.position.x + 20, list.position.y + row * 1.5 + 4};
    EXPECT_EQ(popup->item_at(second_row), 1);
    input.click(second_row);
    frame();
    EXPECT_FALSE(popup->is_open());
    EXPECT_EQ(chosen, (std::vector<int>{1}));
    EXPECT_EQ(options->get_selected(), 1);
    EXPECT_EQ(options->get_text(), "Female");

    // A press outside the list closes it without a choice, and reaches nothing below.
    input.click({150, 120});
    input.click({1000, 600});
    frame();
    EXPECT_FALSE(popup->is_open());
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(ButtonTest, ReceiversMayFreeWhatTheyListenTo) {
    // A CLOSE button that frees its own panel, in both action modes, by mouse and by touch.
    for (auto mode : {eng::BaseButton::ACTION_MODE_BUTTON_RELEASE, eng::BaseButton::ACTION_MODE_BUTTON_PRESS}) {
        for (bool touch : {false, true}) {
            auto* panel = add(new eng::Control());
            panel->set_rect({0, 0, 300, 300});
            auto* close = new eng::Button("X");
            panel->add_child(close);
            close->set_rect({10, 10, 100, 50});
            close->set_action_mode(mode);
            close->connect("pressed", eng::Callable::from(panel, [panel] { panel->free(); }));
            const eng::WeakRef<eng::Control> alive(panel);
            if (touch)
                input.tap({50, 30});
            else
                input.click({50, 30});
            frame();
            EXPECT_FALSE(alive) << "mode " << int(mode) << " touch " << touch;
        }
    }
    // A text input freed by its own submit.
    auto* edit = add(new eng::LineEdit());
    edit->set_rect({0, 0, 200, 40});
    edit->connect("text_submitted", eng::Callable::from(edit, [edit](std::string) { edit->free(); }));
    input.click({20, 20});
    input.type_text("hi\n");
    frame();
    EXPECT_EQ(eng::gui::get_focus_owner(tree), nullptr);
}

TEST_F(ButtonTest, EnterPressesTheFocusedButton) {
    auto* button = place(new eng::Button("OK"), {100, 100, 120, 50});
    auto* other = place(new eng::Button("Other"), {300, 100, 120, 50});
    // Without the focus, Enter presses nothing.
    input.key_tap(eng::Key::Enter);
    frame();
    EXPECT_TRUE(log.empty());

    button->grab_focus();
    input.key_press(eng::Key::Enter);
    frame();
    EXPECT_EQ(log, (Log{"button_down"}));
    EXPECT_EQ(button->get_draw_mode(), eng::BaseButton::DRAW_PRESSED);
    input.key_press(eng::Key::Enter, 0, true);  // a held key's repeats change nothing
    input.key_release(eng::Key::Enter);
    frame();
    EXPECT_EQ(log, (Log{"button_down", "pressed", "button_up"}));

    // Acting on the press: fires with the key down; toggles like a click.
    log.clear();
    button->set_action_mode(eng::BaseButton::ACTION_MODE_BUTTON_PRESS);
    button->set_toggle_mode(true);
    input.key_tap(eng::Key::KpEnter);
    frame();
    EXPECT_EQ(log, (Log{"button_down", "toggled on", "pressed", "button_up"}));

    // The focus moving away mid-press lets the button go without acting; a
    // disabled button ignores the key.
    log.clear();
    button->set_action_mode(eng::BaseButton::ACTION_MODE_BUTTON_RELEASE);
    input.key_press(eng::Key::Enter);
    frame();
    other->grab_focus();
    input.key_release(eng::Key::Enter);
    frame();
    EXPECT_EQ(log, (Log{"button_down", "button_up"}));
    EXPECT_FALSE(button->is_held());
    log.clear();
    other->set_disabled(true);
    input.key_tap(eng::Key::Enter);
    frame();
    EXPECT_TRUE(log.empty());
}
