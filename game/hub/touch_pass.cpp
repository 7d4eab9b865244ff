// The touch pass (drawing order and pointer handling, so that no layer
// swallows a touch meant for another), the page background per theme and
// the legacy visual side panel's builder, which builds nothing.
#include <algorithm>

#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "engine/render/viewport.h"
#include "game/hub/hub_contract.h"
#include "game/hub/starlingmoor_game_controller.h"

namespace game::hub {

namespace {

// Milliseconds, so ten minutes between two log lines of the touch pass.
constexpr std::int64_t kTouchPrintGapMs = 600000;

// A null control is skipped, so callers can pass the pointer of a control that was never built.
// With stops_pointer false the control is drawn at its layer but takes no touches itself.
void set_layer(eng::Control* control, int z, bool stops_pointer) {
    if (control == nullptr) return;
    control->set_z_index(z);
    control->set_mouse_filter(stops_pointer ? eng::Control::MOUSE_FILTER_STOP : eng::Control::MOUSE_FILTER_IGNORE);
}

// The button must not be null. The minimum size is only ever raised, axis by axis: a current 300 x
// 100 asked for 264 x 128 becomes 300 x 128. It acts on press, not on release.
void make_touch_button(eng::Button* button, eng::Vector2 minimum) {
    button->set_mouse_filter(eng::Control::MOUSE_FILTER_STOP);
    button->set_focus_mode(eng::Control::FOCUS_NONE);
    button->set_action_mode(eng::BaseButton::ACTION_MODE_BUTTON_PRESS);
    const eng::Vector2 current = button->get_custom_minimum_size();
    button->set_custom_minimum_size({std::max(current.x, minimum.x), std::max(current.y, minimum.y)});
    button->set_process_mode(eng::Node::ProcessMode::Inherit);
    button->set_default_cursor_shape(eng::Control::CURSOR_POINTING_HAND);
}

}  // namespace

// Case and outer spaces do not matter, so " Sky " gives the sky colour; an empty or unknown key
// falls back to pistachio.
eng::Color StarlingmoorGameController::_qbk_visual_background_color_aaa(const std::string& theme_key) {
    const std::string key = eng::to_lower(eng::trim(theme_key));
    if (key == "sky") return {0.78, 0.93, 1.0, 1.0};
    if (key == "pastel") return {0.92, 0.98, 0.88, 1.0};
    if (key == "rainbow") return {0.86, 0.98, 0.76, 1.0};
    return QBK_GLOBAL_RELEASE_BG_PISTACHIO_AAA;
}

void StarlingmoorGameController::_qbk_build_puzzle_visual_side_panel_aaa() { _qbk_visual_panel_gameplay_hidden_aaa = true; }

// Can run repeatedly, since it sets fixed layers and filters rather than adding to them. A
// viewport without a real size yet ends the pass before anything is touched.
void StarlingmoorGameController::_qbk_android_touch_controls_rescue_aaa() {
    const eng::Vector2 view = get_viewport_rect().size;
    if (view.x <= 1 || view.y <= 1) return;
    if (_root) _root->set_mouse_filter(MOUSE_FILTER_IGNORE);
    set_layer(_top_bar.get(), 1400, true);
    if (_top_bar) _top_bar->move_to_front();
    set_layer(_hud_strip.get(), 1390, false);
    // Above the hub and setup panels (1500, 1505): their pages leave it a strip at the bottom.
    set_layer(_status_label.get(), 1600, false);
    set_layer(_language_flag_icon.get(), 1445, false);
    set_layer(_runtime_puzzle_host.get(), 50, false);
    // Each pass shows the home button again, even if something hid it, and puts it above the top
    // bar (1450 over 1400).
    if (eng::Button* home = _qbk_home_button.get()) {
        home->show();
        make_touch_button(home, {126, top_home_height(view)});  // lower on a short window
        home->set_z_index(1450);
        home->add_theme_constant_override("h_separation", 10);
    }
    for (eng::Button* chip : piece_count_chips()) {
        make_touch_button(chip, {264, 128});
        chip->add_theme_font_size_override("font_size", 44);
    }
    for (eng::Button* chip : piece_style_chips()) {
        make_touch_button(chip, {340, 128});
        chip->add_theme_font_size_override("font_size", 40);
    }
    // All three lie above the status line's 1600, and the lesson panel stays under the other two.
    const std::pair<eng::KeyName, int> screens[] = {
        {contract::account_panel, 1700}, {contract::language_panel, 1700}, {contract::lesson_panel, 1650}};
    for (const auto& [property, z] : screens) {
        auto* screen = has_property(property) ? get(property).as<eng::Control>() : nullptr;
        if (screen == nullptr) continue;
        screen->set_z_index(z);
        // A hidden screen gets only its layer; its filter and sibling order wait for a pass that
        // finds it visible.
        if (!screen->is_visible()) continue;
        screen->set_mouse_filter(MOUSE_FILTER_STOP);
        screen->move_to_front();
    }
    const auto now = std::int64_t(eng::clock::ticks_msec());
    // Zero means nothing was logged yet, so the first pass logs at once. After a line at 5000 ms,
    // the next comes no earlier than 605000 ms.
    if (_qbk_last_touch_polish_print_ms_aaa == 0 || now - _qbk_last_touch_polish_print_ms_aaa >= kTouchPrintGapMs) {
        _qbk_last_touch_polish_print_ms_aaa = now;
        log_line("TOUCH CONTROLS POLISH AAA -> applied viewport=" + eng::Variant(view).to_string());
    }
}

}  // namespace game::hub
