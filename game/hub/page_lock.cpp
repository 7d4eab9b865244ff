// The page-action lock, the START acknowledgement with its banner, the
// button lock of the hub and setup buttons, and the home panel style.
#include "engine/os/clock.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_tree.h"
#include "game/hub/colour_mix.h"
#include "game/hub/starlingmoor_game_controller.h"

namespace game::hub {

namespace {

const eng::Color kStartGreen{0.0, 0.7, 0.32, 1.0};
// The acknowledged START: one look in every state but pressed, pressed in a little.
constexpr const char* kStartAckLookStates[] = {"normal", "hover", "focus", "disabled"};
constexpr eng::Vector2 kStartAckScale{0.96, 0.96};

}  // namespace

// Takes the lock or refuses. The lock ages out, so a missed release can't block the pages for
// good: a holder older than hold_ms is simply replaced. The limit is that of the caller asking,
// not of the one holding. With the lock set at 1000 ms and hold_ms 400, a call at 1300 gets false
// and one at 1400 takes it over.
bool StarlingmoorGameController::_qbk_try_page_action_lock_aaa(const std::string& reason, int hold_ms) {
    const auto now = std::int64_t(eng::clock::ticks_msec());
    const std::int64_t age = now - _qbk_page_action_lock_ms_aaa;
    if (_qbk_page_action_lock_aaa && age < hold_ms) {
        log_line("PAGE ACTION LOCK HOLD AAA -> reason=" + reason + " active=" + _qbk_page_action_lock_reason_aaa +
                 " age_ms=" + std::to_string(age));
        // A refused call leaves the stamp and the reason alone, so repeated taps don't stretch the
        // hold.
        return false;
    }
    _qbk_page_action_lock_aaa = true;
    _qbk_page_action_lock_ms_aaa = now;
    _qbk_page_action_lock_reason_aaa = reason;
    log_line("PAGE ACTION LOCK SET AAA -> " + reason);
    return true;
}

void StarlingmoorGameController::_qbk_release_page_action_lock_aaa(const std::string& reason) {
    // Unconditional: it frees the lock whoever took it. The reason passed in goes to the log and
    // isn't matched against the holder's.
    _qbk_page_action_lock_aaa = false;
    _qbk_page_action_lock_ms_aaa = 0;
    _qbk_page_action_lock_reason_aaa.clear();
    log_line("PAGE ACTION LOCK RELEASE AAA -> " + reason);
}

void StarlingmoorGameController::_qbk_release_page_action_lock_deferred_aaa(const std::string& reason) {
    // The reason is captured by value, because the caller's string may be gone when the deferred
    // call runs.
    defer([this, reason] { _qbk_release_page_action_lock_aaa(reason); });
}

void StarlingmoorGameController::_qbk_ensure_start_confirm_overlay_aaa() {
    // The layer pointer stands for the whole banner. It is set at the end with the panel and the
    // label, so a non-null layer means the other two were built as well.
    if (_qbk_start_confirm_layer_aaa) return;
    auto* layer = new eng::CanvasLayer();
    layer->set_name("StartConfirmOverlayAAA");
    layer->set_layer(500);
    add_child(layer);
    auto* root = new eng::Control();
    root->set_name("StartConfirmRootAAA");
    root->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    // The root covers the full screen, so it must let the pointer through; the panel and the label
    // are set the same way, and the banner blocks no touch on what lies below.
    root->set_mouse_filter(MOUSE_FILTER_IGNORE);
    layer->add_child(root);
    auto* panel = new eng::Panel();
    panel->set_name("StartConfirmPanelAAA");
    panel->set_anchors_preset(PRESET_CENTER);
    // Measured from the screen's centre, the four offsets make a box 520 wide and 144 high with
    // its middle on that point.
    panel->set_offset(eng::SIDE_LEFT, -260);
    panel->set_offset(eng::SIDE_TOP, -72);
    panel->set_offset(eng::SIDE_RIGHT, 260);
    panel->set_offset(eng::SIDE_BOTTOM, 72);
    panel->set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto style = eng::make_ref<eng::StyleBoxFlat>();
    style->set_bg_color({1.0, 0.72, 0.02, 0.985});
    style->set_border_color({1.0, 1.0, 0.72, 1.0});
    style->set_border_width_all(8);
    style->set_corner_radius_all(32);
    style->set_shadow_color({0, 0, 0, 0.5});
    style->set_shadow_size(24);
    style->set_shadow_offset({0, 10});
    panel->add_theme_stylebox_override("panel", style);
    root->add_child(panel);
    auto* label = new eng::Label("STARTING PUZZLE...");
    label->set_name("StartConfirmLabelAAA");
    label->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    label->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    label->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    label->add_theme_font_size_override("font_size", 78);
    label->add_theme_color_override("font_color", {0.02, 0.08, 0.02, 1.0});
    label->add_theme_color_override("font_outline_color", {1.0, 1.0, 0.82, 1.0});
    label->add_theme_constant_override("outline_size", 3);
    label->set_mouse_filter(MOUSE_FILTER_IGNORE);
    panel->add_child(label);
    // Starts hidden, because the banner is also built ahead of START, when its pixels are
    // prepared.
    layer->hide();
    _qbk_start_confirm_layer_aaa = layer;
    _qbk_start_confirm_panel_aaa = panel;
    _qbk_start_confirm_label_aaa = label;
}

void StarlingmoorGameController::_qbk_show_start_confirm_overlay_aaa() {
    // Builds the banner if the preparation hasn't, which makes the pointers used below valid.
    _qbk_ensure_start_confirm_overlay_aaa();
    _qbk_start_confirm_layer_aaa->show();
    _qbk_start_confirm_label_aaa->set_text("STARTING PUZZLE...");
    log_line("START CONFIRM OVERLAY VISIBLE AAA -> waiting one render frame");
}

// While the page with START shows, the confirm overlay's pixels are made
// ahead (it is hidden until START): the frame that shows the acknowledgement
// only copies them. So are those of the live screen's strip and its way
// home, which show first in the frame with the new board.
eng::Task StarlingmoorGameController::_qbk_ready_start_confirm_overlay_aaa() {
    // START may be touched or the controller may leave the tree during this frame, so both are
    // tested after the wait, not before it.
    co_await eng::next_frame(this);
    if (!is_inside_tree() || _qbk_start_touch_ack_active_aaa) co_return;
    _qbk_ensure_start_confirm_overlay_aaa();
    // The home button and the strip may be null here. The loop below skips them, since
    // dynamic_cast of a null pointer gives null.
    std::vector<eng::Node*> items{_qbk_start_confirm_panel_aaa.get(), _qbk_start_confirm_label_aaa.get(),
                                  _qbk_back_home_button.get(), _hud_strip.get()};
    if (_hud_strip) {
        const std::vector<eng::Node*> strip = _hud_strip->find_children("*");
        items.insert(items.end(), strip.begin(), strip.end());
    }
    for (eng::Node* node : items)
        if (auto* item = dynamic_cast<eng::CanvasItem*>(node)) eng::prepare_pixels(*item);
    // Comes after the banner's own pixels. It has its own guards for a missing button and for an
    // acknowledgement already showing.
    ready_start_ack_look();
}

void StarlingmoorGameController::_qbk_hide_start_confirm_overlay_aaa() {
    if (_qbk_start_confirm_layer_aaa) _qbk_start_confirm_layer_aaa->hide();
}

eng::Ref<eng::StyleBoxFlat> StarlingmoorGameController::_qbk_make_start_ack_style_aaa(const eng::Color& bg,
                                                                                     const eng::Color& border,
                                                                                     bool pressed_depth) {
    // Starts from the glossy button look and replaces just the border and the shadow; the
    // background and the pressed depth go through the glossy maker.
    auto style = _qbk_make_glossy_button_style(bg, pressed_depth);
    style->set_border_color(border);
    style->set_border_width_all(7);
    style->set_shadow_color({1.0, 0.72, 0.0, 0.72});
    style->set_shadow_size(18);
    style->set_shadow_offset({0, 7});
    return style;
}

// Made once: each later START finds its painted look ready.
void StarlingmoorGameController::make_start_ack_looks() {
    // The normal look answers for both: they are made together below, so one test is enough.
    if (_qbk_start_ack_look_aaa) return;
    _qbk_start_ack_look_aaa = _qbk_make_start_ack_style_aaa({1.0, 0.86, 0.05, 1.0}, {1.0, 1.0, 0.72, 1.0});
    _qbk_start_ack_pressed_look_aaa = _qbk_make_start_ack_style_aaa({1.0, 0.56, 0.0, 1.0}, {1.0, 0.98, 0.55, 1.0}, true);
}

// The acknowledged START's box (a soft shadow round a big button, milliseconds
// to paint) is made now, on the button as the touch's frame shows it, which
// then only copies it. The button keeps its look.
void StarlingmoorGameController::ready_start_ack_look() {
    eng::Button* start = _qbk_puzzle_setup_start_button_aaa.get();
    // While the acknowledgement shows, the button already wears this look and has no use for a
    // preparation.
    if (start == nullptr || _qbk_start_touch_ack_active_aaa) return;
    make_start_ack_looks();
    // Runs parallel to kStartAckLookStates. A null entry means the state had no override of its
    // own, which the restore must tell apart from a saved look.
    std::vector<eng::Ref<eng::StyleBox>> own_looks;
    for (const char* name : kStartAckLookStates) {
        own_looks.push_back(start->has_theme_stylebox_override(name) ? start->get_theme_stylebox(name) : nullptr);
        start->add_theme_stylebox_override(name, _qbk_start_ack_look_aaa);
    }
    const eng::Vector2 pivot = start->get_pivot_offset(), scale = start->get_scale();
    // The pivot, scale and boxes must match those that apply_start_look(true) sets. If one place
    // changes and the other doesn't, the pixels prepared here are not the ones START shows.
    start->set_pivot_offset(start->get_size() * 0.5);
    start->set_scale(kStartAckScale);
    // The borrowed look is put on, prepared and taken off within one call that doesn't suspend, so
    // the button is back to its own look before the caller goes on.
    eng::prepare_pixels(*start);
    start->set_scale(scale);
    start->set_pivot_offset(pivot);
    for (std::size_t i = 0; i < own_looks.size(); ++i) {
        // States without an override have it removed again. Writing the theme's look back as an
        // override would pin it, and later theme changes would no longer reach the button.
        if (own_looks[i]) start->add_theme_stylebox_override(kStartAckLookStates[i], own_looks[i]);
        else start->remove_theme_stylebox_override(kStartAckLookStates[i]);
    }
}

// Puts START into one of its two looks. Both branches write the same things (text, font size, four
// font colours, five boxes and the scale), so either one fully replaces the other. Something added
// to one branch has to be added to the other, or it stays behind after the switch.
void StarlingmoorGameController::apply_start_look(bool acknowledged) {
    eng::Button* start = _qbk_puzzle_setup_start_button_aaa.get();
    if (start == nullptr) return;
    if (acknowledged) {
        start->set_text("STARTING...");
        start->add_theme_font_size_override("font_size", 40);
        for (const char* name : {"font_color", "font_hover_color", "font_pressed_color", "font_disabled_color"}) {
            start->add_theme_color_override(name, {0.02, 0.08, 0.02, 1.0});
        }
        // Does nothing if the looks were prepared; otherwise they are made here, in the touch's
        // own frame.
        make_start_ack_looks();
        for (const char* name : kStartAckLookStates) start->add_theme_stylebox_override(name, _qbk_start_ack_look_aaa);
        start->add_theme_stylebox_override("pressed", _qbk_start_ack_pressed_look_aaa);
        // With the pivot in the middle the button shrinks evenly towards its centre: at 0.96, a
        // button 500 wide loses 10 on each side.
        start->set_pivot_offset(start->get_size() * 0.5);
        start->set_scale(kStartAckScale);
        return;
    }
    start->set_text(ui_text("start"));
    start->add_theme_font_size_override("font_size", 48);
    start->add_theme_color_override("font_color", {1, 1, 1, 1});
    start->add_theme_color_override("font_hover_color", {1.0, 1.0, 0.74, 1.0});
    start->add_theme_color_override("font_pressed_color", {1.0, 0.92, 0.58, 1.0});
    start->add_theme_color_override("font_disabled_color", {1.0, 1.0, 1.0, 0.78});
    auto normal = _qbk_make_glossy_button_style(kStartGreen);
    auto hover = _qbk_make_glossy_button_style(lightened(kStartGreen, 0.14));
    hover->set_border_color({1.0, 1.0, 0.66, 1.0});
    start->add_theme_stylebox_override("normal", normal);
    start->add_theme_stylebox_override("hover", hover);
    start->add_theme_stylebox_override("pressed", _qbk_make_glossy_button_style(darkened(kStartGreen, 0.16), true));
    // Hover and focus share one style object, and so do normal and disabled. A change made to one
    // of them later shows in its partner too.
    start->add_theme_stylebox_override("focus", hover);
    start->add_theme_stylebox_override("disabled", normal);
    // At full scale the pivot has no effect, so the one set by the acknowledgement can stay.
    start->set_scale({1, 1});
}

void StarlingmoorGameController::_qbk_show_start_touch_ack_aaa() {
    // The flag makes a second touch do nothing until the restore clears it. Without the button
    // there is no banner either.
    if (!_qbk_puzzle_setup_start_button_aaa || _qbk_start_touch_ack_active_aaa) return;
    // Set before the looks change. It also stops a pixel preparation still waiting for its frame,
    // which would otherwise put its temporary look on the acknowledged button.
    _qbk_start_touch_ack_active_aaa = true;
    _qbk_show_start_confirm_overlay_aaa();
    apply_start_look(true);
    set_status("Starting puzzle...");
    log_line("START TOUCH ACK AAA -> immediate color/text feedback");
}

// Undoes the acknowledgement and may be called when none is showing: hiding, clearing and
// restyling give the same result again. If the button is gone, the banner and the flags are still
// reset.
void StarlingmoorGameController::_qbk_restore_start_touch_ack_aaa() {
    _qbk_start_feedback_frame_pending_aaa = false;
    _qbk_hide_start_confirm_overlay_aaa();
    _qbk_start_touch_ack_active_aaa = false;
    apply_start_look(false);
}

void StarlingmoorGameController::_qbk_lock_button_group_mouse_aaa(const std::vector<eng::Node*>& buttons,
                                                                  bool locked) {
    for (eng::Node* node : buttons) {
        auto* button = dynamic_cast<eng::BaseButton*>(node);
        // Nodes that are null or not buttons are passed over, so the list may be mixed.
        if (button == nullptr) continue;
        button->set_disabled(locked);
        // Both properties are set outright and no earlier state is kept: unlocking enables a
        // button that was disabled for another reason. Such exceptions have to be put back after
        // the call.
        button->set_mouse_filter(locked ? MOUSE_FILTER_IGNORE : MOUSE_FILTER_STOP);
    }
}

// Collects the buttons to lock from the current fields at each call, so buttons rebuilt since the
// last call are covered. Locking and unlocking may therefore work on different sets if the lists
// change in between.
std::vector<eng::Node*> StarlingmoorGameController::lock_group() const {
    std::vector<eng::Node*> group;
    for (eng::Button* button : home_buttons()) group.push_back(button);
    for (eng::Button* button : alive({_qbk_puzzle_setup_start_button_aaa, _qbk_puzzle_select_close_button})) {
        group.push_back(button);
    }
    for (const auto* list : {&_qbk_piece_count_buttons, &_qbk_piece_style_buttons, &_qbk_bg_theme_buttons,
                             &_qbk_puzzle_size_buttons}) {
        for (eng::Button* button : alive(*list)) group.push_back(button);
    }
    return group;
}

void StarlingmoorGameController::_qbk_lock_home_and_setup_buttons_aaa(bool locked) {
    _qbk_lock_button_group_mouse_aaa(lock_group(), locked);
    // A hidden PRIVATE button keeps ignoring the pointer when the others take it again.
    if (!locked && _qbk_home_private_button && !_qbk_home_private_button->is_visible()) {
        // Must come after the group call, which would set this button back to taking the pointer.
        _qbk_home_private_button->set_mouse_filter(MOUSE_FILTER_IGNORE);
    }
}

// Returns a new style at each call, so a caller may change its copy without touching other panels.
eng::Ref<eng::StyleBoxFlat> StarlingmoorGameController::_qbk_make_home_panel_style_aaa() {
    auto style = eng::make_ref<eng::StyleBoxFlat>();
    style->set_bg_color(QBK_GLOBAL_RELEASE_PANEL_AAA);
    style->set_border_color(QBK_GLOBAL_RELEASE_GOLD_AAA);
    style->set_border_width_all(5);
    style->set_corner_radius_all(38);
    style->set_shadow_color({0.0, 0.12, 0.06, 0.36});
    style->set_shadow_size(24);
    style->set_shadow_offset({0, 10});
    style->set_content_margin(eng::SIDE_LEFT, 30);
    style->set_content_margin(eng::SIDE_RIGHT, 30);
    style->set_content_margin(eng::SIDE_TOP, 28);
    style->set_content_margin(eng::SIDE_BOTTOM, 28);
    return style;
}

}  // namespace game::hub
