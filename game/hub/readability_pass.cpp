// The readability pass and the final publish pass: large fonts, release
// button and label looks and minimum sizes by screen shape over the top bar,
// the home hub, the setup pages, the review screen and the status line, then
// the high-contrast colours. The full sizes are asked for first and the
// screens' own fits run last, so on a small window the fit wins and every
// button stays on screen. Running the pass twice changes nothing.
#include <algorithm>

#include "engine/scene/coroutine.h"
#include "engine/ui/grid_container.h"
#include "game/board/board_contract.h"
#include "game/hub/control_layout.h"
#include "game/hub/starlingmoor_game_controller.h"

namespace game::hub {

namespace {

struct ScreenShapeSizes {
    int big_font, title_font;
    eng::Vector2 top_button;
};

// HOME's least width where a short window narrows it (its caption still whole).
constexpr double kNarrowestTopHome = 180;

// The hidden hub screens' share of a pass over a puzzle in play waits this
// many frames: past the one that shows the new board.
constexpr int kHubScreensRestyleDelayFrames = 3;

// Compact: the shorter side is at most 820 or the screen is taller than wide.
ScreenShapeSizes sizes_for(eng::Vector2 view) {
    const bool compact = std::min(view.x, view.y) <= 820 || view.y > view.x;
    return compact ? ScreenShapeSizes{40, 44, {320, 118}} : ScreenShapeSizes{38, 48, {340, 112}};
}

void clamp_minimum(eng::Control* control, eng::Vector2 low, eng::Vector2 high) {
    const eng::Vector2 current = control->get_custom_minimum_size();
    control->set_custom_minimum_size({std::clamp(current.x, low.x, high.x), std::clamp(current.y, low.y, high.y)});
}

}  // namespace

void StarlingmoorGameController::_qbk_global_release_apply_final_publish_polish_aaa() {
    if (!QBK_GLOBAL_RELEASE_POLISH_FINAL_AAA) return;
    if (_bg_rect) _bg_rect->set_color(QBK_GLOBAL_RELEASE_BG_PISTACHIO_AAA);
    _qbk_force_home_gold_white_strip_final_aaa();
    _qbk_force_requested_ui_final_corrected_aaa();
}

void StarlingmoorGameController::queue_readability_pass() {
    ++_readability_passes_queued;
    defer([this] {
        --_readability_passes_queued;
        _qbk_apply_final_text_readability_polish_aaa();
    });
}

void StarlingmoorGameController::_qbk_apply_final_text_readability_polish_aaa() {
    // A pass queued for this frame's deferred step runs after this one, on
    // inputs as new or newer, so the work is done once, there (the hub's first
    // frame asks three times). A board reads the pass's sizes at once for its
    // live screen, so with one the pass runs now too.
    if (_readability_passes_queued > 0 && !_active_puzzle_board) return;
    // Over a puzzle in play the hub's screens are hidden: what the board's
    // live screen reads (the top bar, the HUD, the status line) is restyled
    // now, and the hidden screens a few frames later, behind the shown board
    // rather than in the frame that builds it.
    const bool hub_hidden = _active_puzzle_board && hub_screens_hidden();
    if (hub_hidden) restyle_hidden_hub_screens_later();
    run_readability_pass(!hub_hidden);
}

bool StarlingmoorGameController::hub_screens_hidden() const {
    for (const eng::CanvasItem* screen : {static_cast<eng::CanvasItem*>(_qbk_home_hub_panel.get()),
                                          static_cast<eng::CanvasItem*>(_qbk_puzzle_select_panel.get())}) {
        if (screen != nullptr && screen->is_visible()) return false;
    }
    return true;
}

eng::Task StarlingmoorGameController::restyle_hidden_hub_screens_later() {
    if (_hub_screens_restyle_owed) co_return;
    _hub_screens_restyle_owed = true;
    for (int frame = 0; frame < kHubScreensRestyleDelayFrames; ++frame) {
        co_await eng::next_frame(this);
        if (!is_inside_tree()) co_return;
    }
    _hub_screens_restyle_owed = false;
    run_readability_pass(true);
}

void StarlingmoorGameController::run_readability_pass(bool with_hub_screens) {
    // The HUD look without showing the strip over a screen that hid it.
    const bool hud_shown = _hud_strip && _hud_strip->is_visible();
    _qbk_global_release_apply_final_publish_polish_aaa();
    const ScreenShapeSizes sizes = sizes_for(get_viewport_rect().size);
    _qbk_finalize_stage2_asset_hud_aaa();
    if (_hud_strip) _hud_strip->set_visible(hud_shown);
    for (eng::Button* button : alive({_qbk_home_button, _start_button, _stop_button, _resume_button,
                                      _reset_puzzle_button, _learn_button})) {
        _qbk_global_release_apply_button_aaa(button, sizes.top_button.x, sizes.top_button.y, sizes.big_font);
    }
    if (with_hub_screens) restyle_hub_screens();
    if (_button_row) _button_row->add_theme_constant_override("separation", 22);
    _qbk_global_release_apply_label_aaa(_qbk_home_hub_title.get(), sizes.title_font, true);
    _qbk_global_release_apply_label_aaa(_qbk_puzzle_select_title.get(), sizes.title_font, true);
    if (const review::ReviewScreen* review = _review_practice ? _review_practice->screen() : nullptr) {
        _qbk_global_release_apply_label_aaa(review->header(), 42, true);
        if (eng::RichTextLabel* message = review->lesson_text()) {
            release_rich_text(message, 32, 34);
            message->set_custom_minimum_size({0, 210});
        }
    }
    _qbk_global_release_apply_label_aaa(_status_label.get(), 26, false);
    _qbk_apply_high_contrast_text_surface_polish_aaa(with_hub_screens);
    if (with_hub_screens) _qbk_apply_setup_font_32_white_shadow_aaa(_qbk_puzzle_select_panel.get());
    fit_screens_to_viewport(with_hub_screens);
    fit_status_line();
    log_line("GLOBAL RELEASE POLISH FINAL AAA -> pistachio glossy, giant fonts, giant buttons, double spacing");
}

// The home hub's buttons, the setup pages' chips and world cards, and the
// home grid.
void StarlingmoorGameController::restyle_hub_screens() {
    for (eng::Button* button : home_buttons()) _qbk_global_release_apply_button_aaa(button, 420, 150, 40);
    // A hidden PRIVATE button lets the pointer pass, as the account rules left it.
    if (eng::Button* private_button = _qbk_home_private_button.get(); private_button && !private_button->is_visible()) {
        private_button->set_mouse_filter(MOUSE_FILTER_IGNORE);
    }
    for (eng::Button* chip : piece_count_chips()) _qbk_global_release_apply_button_aaa(chip, 190, 58, 30);
    for (eng::Button* chip : piece_style_chips()) _qbk_global_release_apply_button_aaa(chip, 285, 64, 28);
    if (eng::GridContainer* grid = _qbk_puzzle_select_grid.get()) {
        grid->set_columns(5);
        grid->add_theme_constant_override("h_separation", 18);
        grid->add_theme_constant_override("v_separation", 18);
        for (eng::Node* child : grid->get_children()) {
            auto* card = dynamic_cast<eng::Button*>(child);
            if (card == nullptr) continue;
            _qbk_global_release_apply_button_aaa(card, 252, 136, 32, world_card_colour(card));
            _qbk_world_card_readability_release_polish_aaa(card);
            card->set_autowrap_mode(eng::AutowrapMode::WORD_SMART);
            card->set_text_overrun_behavior(eng::OverrunBehavior::NO_TRIMMING);
        }
    }
    if (eng::GridContainer* grid = _qbk_home_hub_grid.get()) {
        grid->show();
        grid->set_columns(3);
        grid->set_h_size_flags(SIZE_SHRINK_CENTER);
        grid->set_v_size_flags(SIZE_SHRINK_CENTER);
        grid->add_theme_constant_override("h_separation", 28);
        grid->add_theme_constant_override("v_separation", 28);
        for (eng::Node* child : grid->get_children()) {
            auto* control = dynamic_cast<eng::Control*>(child);
            if (control == nullptr) continue;
            if (control != _qbk_home_private_button.get()) control->show();
            clamp_minimum(control, {300, 112}, {360, 132});
        }
    }
}

void StarlingmoorGameController::fit_screens_to_viewport(bool with_hub_screens) {
    fit_top_home_button();
    if (with_hub_screens) {
        fit_home_grid();
        fit_setup_pages();
    }
    fit_back_home_button();
    fit_how_to_use_panel();
}

double StarlingmoorGameController::top_home_height(eng::Vector2 view) { return short_window_height(64, view.y); }

// HOME keeps the release look but stays inside the top bar, above the hub.
void StarlingmoorGameController::fit_top_home_button() {
    eng::Button* home = _qbk_home_button.get();
    if (home == nullptr) return;
    const eng::Vector2 view = get_viewport_rect().size;
    // The bar spans the window so its row, HOME and the flag, stays centred in it.
    if (_top_bar) set_anchors(_top_bar.get(), 0, 0, 1, 0);
    const double flag = _language_flag_icon ? _language_flag_icon->get_custom_minimum_size().x : 0;
    eng::Vector2 size{std::min(sizes_for(view).top_button.x, view.x - 24 - 22 - flag - 8), top_home_height(view)};
    if (short_window_scale(view.y) < 1) {
        // A short window has no height to spare for the coin counter under
        // the HUD: HOME narrows, where that is enough, to leave it room
        // beside the row of HOME and the flag.
        const double counter = board::contract::kCoinCounterWidth * board::contract::coin_counter_scale(view.x, view.y);
        const double narrower = view.x - 2 * (counter + 2 * kCoinCounterGap) - 22 - flag;
        if (narrower >= kNarrowestTopHome) size.x = std::min(size.x, narrower);
    }
    for (const char* state : {"normal", "hover", "pressed", "focus"}) {
        if (eng::Ref<eng::StyleBox> style = home->get_theme_stylebox(state)) {
            style->set_content_margin(eng::SIDE_TOP, 2);
            style->set_content_margin(eng::SIDE_BOTTOM, 2);
        }
    }
    home->set_custom_minimum_size(size);
    home->set_size(size);
    fit_button_font({home}, size, 30, 16);
}

}  // namespace game::hub
