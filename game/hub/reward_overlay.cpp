// The controller's reward celebration: the visible celebration is the
// reward feedback service's banner; the controller's own overlay (coins,
// title, subtitle) is built hidden and transparent, sized by the HUD pass
// and reset by the way home.
#include <algorithm>

#include "engine/scene/engine_signals.h"
#include "engine/scene/timer.h"
#include "engine/scene/tween.h"
#include "game/app/app_contract.h"
#include "game/board/board_contract.h"
#include "game/hub/control_layout.h"
#include "game/hub/starlingmoor_game_controller.h"

namespace game::hub {

namespace {

// The banner's fade-in, stay and fade-out.
constexpr double kCompletionBannerSeconds = 1.5;

// Returns a label without a parent; the caller must add it to the tree. It ignores the mouse, so a
// tap on the text reaches what lies beneath.
eng::Label* centred_label(const std::string& text, int font_size, const eng::Color& colour) {
    auto* label = new eng::Label(text);
    label->set_horizontal_alignment(eng::Control::HORIZONTAL_ALIGNMENT_CENTER);
    label->set_vertical_alignment(eng::Control::VERTICAL_ALIGNMENT_CENTER);
    label->add_theme_font_size_override("font_size", font_size);
    label->add_theme_color_override("font_color", colour);
    label->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    return label;
}

}  // namespace

// Builds the overlay once: it needs the runtime root, and a panel that is already set ends the
// call. The members are filled in at the end, when the whole tree stands.
void StarlingmoorGameController::_build_reward_cinematic_overlay() {
    if (!_root || _reward_cinematic_panel) return;
    auto* panel = new eng::Panel();
    panel->set_name("RewardCinematicPolishAAA");
    set_anchors(panel, 0.5, 0.5, 0.5, 0.5);
    // Around the centre anchor this makes 1920 x 1080, a size that fit_reward_cinematic_overlay
    // later replaces with a much smaller one.
    set_offsets(panel, -960, -540, 960, 540);
    panel->set_z_index(4094);
    panel->set_mouse_filter(MOUSE_FILTER_IGNORE);
    panel->hide();
    // Hidden and transparent are two separate states. Showing the panel alone would still leave it
    // invisible until its alpha is raised.
    panel->set_modulate({1, 1, 1, 0});
    // Fill and border are both fully transparent, so only the three labels can be seen.
    panel->add_theme_stylebox_override("panel", eng::make_flat_style({0, 0, 0, 0}, {1.0, 0.86, 0.38, 0}, 0, 0));
    // Looks for the layer by name first, so one already under the root is reused. The cast also
    // gives null when a node of that name is of another type.
    auto* layer = dynamic_cast<eng::CanvasLayer*>(_root->get_node_or_null(eng::NodePath("RewardCinematicTopLayerAAA")));
    if (layer == nullptr) {
        layer = new eng::CanvasLayer();
        layer->set_name("RewardCinematicTopLayerAAA");
        // Far above the runtime layer, which is 1, so the overlay draws over the puzzle, the HUD
        // and the buttons.
        layer->set_layer(999);
        _root->add_child(layer);
    }
    layer->add_child(panel);
    auto* box = new eng::VBoxContainer();
    box->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    // Insets the column by 18 at the sides and 14 above and below: a 460 x 192 panel leaves it 424
    // x 164.
    set_offsets(box, 18, 14, -18, -14);
    box->set_alignment(eng::BoxContainer::ALIGNMENT_CENTER);
    box->add_theme_constant_override("separation", 9);
    box->set_mouse_filter(MOUSE_FILTER_IGNORE);
    panel->add_child(box);
    eng::Label* coins = centred_label("✦  ◉  ✦", 34, {1.0, 0.9, 0.42, 1});
    eng::Label* title = centred_label("Puzzle Solved!", 26, {1.0, 0.98, 0.82, 1});
    eng::Label* subtitle = centred_label("Kindness, learning, and progress grew together.", 20, {0.92, 1.0, 1.0, 1});
    subtitle->set_autowrap_mode(eng::AutowrapMode::WORD_SMART);
    for (eng::Label* label : {coins, title, subtitle}) box->add_child(label);
    auto* timer = new eng::Timer();
    timer->set_name("RewardCinematicHideTimer");
    timer->set_one_shot(true);
    // The configured time counts only above 0.92 seconds: 0.5 gives 0.92, while 3 stays 3. It is
    // read here once, so a later change of the setting does not reach this timer.
    timer->set_wait_time(std::max(0.92, qbk_reward_cinematic_video_show_seconds));
    timer->connect(eng::signals::timeout, eng::Callable::from(this, [this] { _hide_reward_cinematic_overlay(); }));
    _root->add_child(timer);
    _reward_cinematic_layer = layer;
    _reward_cinematic_panel = panel;
    _reward_cinematic_coins = coins;
    _reward_cinematic_title = title;
    _reward_cinematic_subtitle = subtitle;
    _reward_cinematic_hide_timer = timer;
}

// The service's video plays beneath the live puzzle host, so the finished
// picture and the buttons stay in sight over it, and its banner takes a box
// the board keeps clear of its own rewards, the picture, the sentence and
// the buttons (none: the video alone).
void StarlingmoorGameController::_show_reward_cinematic_overlay() {
    // Only over the puzzle: a way home taken meanwhile has ended the celebration.
    if (!_runtime_puzzle_host || !_runtime_puzzle_host->is_visible_in_tree()) return;
    eng::Node* service = _qbk_get_reward_feedback_system_aaa();
    if (service == nullptr) return;
    const std::string text = "Great work today!";
    // The service is called by method name, so each call is preceded by a check that it offers the
    // method. The backdrop is set before the banner is asked for.
    if (service->has_method(app::contract::set_video_backdrop) && _runtime_puzzle_host) {
        service->call(app::contract::set_video_backdrop, _runtime_puzzle_host.get());
    }
    eng::Node* board = _active_puzzle_board.get();
    // The placed banner needs a board that can make room and a viewport to measure. Without any
    // one of these the plain banner further down is used.
    if (service->has_method(app::contract::show_completion_feedback_at) && board != nullptr &&
        board->has_method(board::contract::qbk_claim_celebration_room_aaa) && get_viewport() != nullptr) {
        const eng::Vector2 view = get_viewport_rect().size;
        // The shorter side sets the scale, kept between 0.6 and 1. A 360 x 800 window gives 0.5,
        // raised to 0.6, so the banner asks for 344 x 39.6; a 1280 x 720 window gives 1 and 620 x
        // 66.
        const double scale = std::clamp(std::min(view.x, view.y) / 720.0, 0.6, 1.0);
        const eng::Vector2 size{std::min(view.x - 16.0, 620.0), 66.0 * scale};
        // The board hears both the size and how long the room is needed, and answers with the box
        // that is handed on to the service.
        const eng::Variant box = board->call(board::contract::qbk_claim_celebration_room_aaa, size, kCompletionBannerSeconds);
        service->call(app::contract::show_completion_feedback_at, text, box.as_rect2());
        // Without this return the plain banner would be asked for as well.
        return;
    }
    if (service->has_method(app::contract::show_completion_feedback)) {
        service->call(app::contract::show_completion_feedback, text);
    }
}

// The way home ends the celebration: its video and banner go with the puzzle.
void StarlingmoorGameController::_end_reward_feedback() {
    // Takes the member as it stands instead of calling _qbk_get_reward_feedback_system_aaa: with
    // no service held, there is no celebration to end.
    eng::Node* service = _reward_feedback_system.get();
    if (service != nullptr && service->has_method(app::contract::hide_feedback)) service->call(app::contract::hide_feedback);
}

// Passes this stage on to the service and touches nothing of the controller's own overlay. A
// missing service, or one without the method, makes it do nothing.
void StarlingmoorGameController::_prepare_reward_cinematic_overlay() {
    eng::Node* service = _qbk_get_reward_feedback_system_aaa();
    if (service != nullptr && service->has_method(app::contract::prepare_completion_feedback)) {
        service->call(app::contract::prepare_completion_feedback);
    }
}

void StarlingmoorGameController::_ready_reward_cinematic_overlay() {
    eng::Node* service = _qbk_get_reward_feedback_system_aaa();
    if (service != nullptr && service->has_method(app::contract::ready_completion_feedback)) {
        service->call(app::contract::ready_completion_feedback);
    }
}

// The gentle way out: fades for 0.18 seconds, then hides. The layer stays visible, unlike after
// _hide_reward_cinematic_overlay_now.
void StarlingmoorGameController::_hide_reward_cinematic_overlay() {
    eng::Panel* panel = _reward_cinematic_panel.get();
    if (panel == nullptr) return;
    // An earlier fade is stopped first, or two tweens would drive the same alpha.
    if (_reward_cinematic_fade) _reward_cinematic_fade->kill();
    _reward_cinematic_fade = panel->create_tween();
    _reward_cinematic_fade->tween_property(panel, "modulate", eng::Color(1, 1, 1, 0), 0.18);
    // The callback runs only when the fade ends, so it keeps a Ref and tests it then instead of
    // relying on the bare pointer.
    Ref<eng::Panel> kept(panel);
    _reward_cinematic_fade->tween_callback(eng::Callable::from(this, [kept] {
        // Hiding has to wait for the callback; done at once, it would cut the fade off.
        if (kept) kept->hide();
    }));
}

// Puts the overlay back to its resting state without a fade. The timer stops first, so a late
// timeout cannot start a new fade, and the running tween is killed before the alpha is written, so
// it cannot overwrite it.
void StarlingmoorGameController::_hide_reward_cinematic_overlay_now() {
    if (_reward_cinematic_hide_timer) _reward_cinematic_hide_timer->stop();
    if (_reward_cinematic_fade) _reward_cinematic_fade->kill();
    _reward_cinematic_fade.reset();
    if (eng::Panel* panel = _reward_cinematic_panel.get()) {
        panel->hide();
        panel->set_modulate({1, 1, 1, 0});
        panel->set_mouse_filter(MOUSE_FILTER_IGNORE);
    }
    // The layer is hidden too, so whoever shows the overlay again must show the layer as well as
    // the panel and raise the alpha.
    if (_reward_cinematic_layer) _reward_cinematic_layer->hide();
}

// Sizes the overlay for the window: 360 x 150 on a phone, 460 x 192 elsewhere. Visibility is left
// alone, so it can run at any time, even before the overlay is built.
void StarlingmoorGameController::fit_reward_cinematic_overlay(bool phone) {
    if (eng::Panel* panel = _reward_cinematic_panel.get()) {
        const double half_w = phone ? 180 : 230, half_h = phone ? 75 : 96;
        // Equal offsets on both sides keep the panel centred, which relies on the centre anchors
        // set when it was built.
        set_offsets(panel, -half_w, -half_h, half_w, half_h);
    }
    const auto font = [](const Ref<eng::Label>& label, int size) {
        if (label) label->add_theme_font_size_override("font_size", size);
    };
    font(_reward_cinematic_title, phone ? 21 : 26);
    // Off a phone the subtitle drops from the 20 it was built with to 17, while the title and the
    // coins keep their built sizes.
    font(_reward_cinematic_subtitle, phone ? 14 : 17);
    font(_reward_cinematic_coins, phone ? 28 : 34);
}

}  // namespace game::hub
