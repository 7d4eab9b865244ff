// The runtime overlay: its layer and root, the live puzzle host, the top bar
// with HOME and the flag, the HUD strip, the status line, and the HUD and
// gold-and-white strip passes.
#include <algorithm>
#include <cmath>

#include "engine/render/text.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "game/hub/control_layout.h"
#include "game/hub/hub_contract.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/hub/status_line_look.h"

namespace game::hub {

namespace {

// The narrowest BACK HOME that may sit on MUSIC's left on a short window.
constexpr double kShortBesideMusic = 180;

void style_hud_label(eng::Label* label, int font_size, const eng::Color& colour, const eng::Color& outline) {
    label->set_horizontal_alignment(eng::Control::HORIZONTAL_ALIGNMENT_CENTER);
    label->set_vertical_alignment(eng::Control::VERTICAL_ALIGNMENT_CENTER);
    label->set_clip_text(true);
    label->set_autowrap_mode(eng::AutowrapMode::OFF);
    label->add_theme_font_size_override("font_size", font_size);
    label->add_theme_color_override("font_color", colour);
    label->add_theme_color_override("font_outline_color", outline);
    label->add_theme_constant_override("outline_size", 1);
}

void raise_font_to(eng::Control* control, int at_least) {
    control->add_theme_font_size_override("font_size", std::max(control->get_theme_font_size("font_size"), at_least));
}

void connect_press(eng::Button* button, eng::Object* target, std::function<void()> fn) {
    if (button != nullptr) button->connect(eng::signals::pressed, eng::Callable::from(target, std::move(fn)));
}

}  // namespace

void StarlingmoorGameController::_build_runtime_overlay() {
    auto* layer = new eng::CanvasLayer();
    layer->set_name("StarlingmoorRuntimeLayer");
    layer->set_layer(1);
    add_child(layer);
    _runtime_layer = layer;
    auto* root = new eng::Control();
    root->set_name("StarlingmoorRuntimeRoot");
    root->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    root->set_mouse_filter(MOUSE_FILTER_IGNORE);
    layer->add_child(root);
    _root = root;

    auto* bg = new eng::ColorRect();
    bg->set_name("TurquoiseBackground");
    bg->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    bg->set_color({0.72, 0.91, 0.6, 1.0});
    bg->set_mouse_filter(MOUSE_FILTER_IGNORE);
    root->add_child(bg);
    _bg_rect = bg;

    auto* host = new eng::Control();
    host->set_name("LivePuzzleForeground");
    host->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    host->set_mouse_filter(MOUSE_FILTER_IGNORE);
    host->set_z_index(50);
    root->add_child(host);
    _runtime_puzzle_host = host;

    auto* top_bar = new eng::Panel();
    top_bar->set_name("TopBar");
    set_anchors(top_bar, 0.5, 0, 0.5, 0);
    set_offsets(top_bar, -190, 0, 190, 54);
    // Above the setup panel (1505), whose top edge reaches under the bar on short screens.
    top_bar->set_z_index(1510);
    top_bar->add_theme_stylebox_override(
        "panel", eng::make_flat_style({0.05, 0.32, 0.34, 0.96}, {1.0, 0.87, 0.55, 0.96}, 2, 14));
    root->add_child(top_bar);
    _top_bar = top_bar;
    auto* column = new eng::VBoxContainer();
    column->set_anchors_preset(PRESET_FULL_RECT);
    set_offsets(column, 12, 6, -12, -6);
    column->add_theme_constant_override("separation", 4);
    top_bar->add_child(column);
    auto* row = new eng::HBoxContainer();
    row->set_alignment(eng::BoxContainer::ALIGNMENT_CENTER);
    row->add_theme_constant_override("separation", 18);
    column->add_child(row);
    _button_row = row;

    _qbk_home_button = _make_top_button("HOME");
    _start_button = _make_top_button("START");
    _stop_button = _make_top_button("STOP");
    _resume_button = _make_top_button("RESUME");
    _reset_puzzle_button = _make_top_button("RESET");
    _account_button = _make_top_button("MY ACCOUNT");
    _language_button = _make_top_button("LANGUAGE");
    _dictionary_button = _make_top_button("DICTIONARY");
    _learn_button = _make_top_button("LEARN ENGLISH");
    _qbk_home_button->set_custom_minimum_size({220, 48});
    _reset_puzzle_button->set_tooltip_text(
        "Reset only the current puzzle. Score, wallet, bank, review, and account stay unchanged.");
    row->add_child(_qbk_home_button.get());
    auto* flag = new eng::TextureRect();
    flag->set_name("LanguageFlagIcon");
    flag->set_custom_minimum_size({46, 30});
    flag->set_expand_mode(eng::TextureRect::EXPAND_IGNORE_SIZE);
    flag->set_stretch_mode(eng::TextureRect::STRETCH_KEEP_ASPECT_CENTERED);
    flag->set_mouse_filter(MOUSE_FILTER_IGNORE);
    row->add_child(flag);
    _language_flag_icon = flag;
    auto* edge = new eng::ColorRect();
    edge->set_custom_minimum_size({0, 6});
    edge->set_color({1.0, 0.87, 0.55, 0.95});
    column->add_child(edge);
    _edge_strip = edge;

    auto* hud = new eng::Panel();
    hud->set_name("HudStrip");
    set_anchors(hud, 0, 0, 1, 0);
    set_offsets(hud, 14, 92, -14, 160);
    hud->set_z_index(200);
    hud->add_theme_stylebox_override("panel", eng::make_flat_style({0.05, 0.32, 0.34, 0.9}, {1.0, 0.87, 0.55, 0.92}, 1, 10));
    root->add_child(hud);
    _hud_strip = hud;
    auto* grid = new eng::GridContainer();
    grid->set_columns(4);
    grid->set_anchors_preset(PRESET_FULL_RECT);
    set_offsets(grid, 18, 8, -18, -8);
    grid->add_theme_constant_override("h_separation", 20);
    hud->add_child(grid);
    add_hud_card(grid, "ASSET POINTS", _wallet_caption, _wallet_value);
    add_hud_card(grid, "BANK", _bank_caption, _bank_value);
    add_hud_card(grid, "POINTS", _score_caption, _score_value);
    add_hud_card(grid, "PROGRESS", _progress_caption, _progress_value);

    auto* status = new eng::Label(title_text);
    status->set_name("StatusLine");
    set_anchors(status, 0, 1, 1, 1);
    set_offsets(status, 18, -44, -18, -14);
    status->add_theme_font_size_override("font_size", 18);
    status->add_theme_color_override("font_color", {0.05, 0.2, 0.24, 1.0});
    status->set_mouse_filter(MOUSE_FILTER_IGNORE);
    // Above the hub and setup panels (1500, 1505), so their pages never hide it.
    status->set_z_index(1600);
    root->add_child(status);
    _status_label = status;
    auto* timer = new eng::Timer();
    timer->set_name("PuzzleCycleTimer");
    timer->set_one_shot(true);
    timer->set_wait_time(puzzle_auto_advance_delay);
    root->add_child(timer);
    _cycle_timer = timer;

    _qbk_build_home_hub_panel_aaa();
    _qbk_build_back_home_button_aaa();
    wire_overlay_buttons();
}

void StarlingmoorGameController::add_hud_card(eng::GridContainer* grid, const std::string& caption,
                                              Ref<eng::Label>& caption_member, Ref<eng::Label>& value_member) {
    auto* card = new eng::VBoxContainer();
    card->set_h_size_flags(SIZE_EXPAND_FILL);
    card->set_v_size_flags(SIZE_EXPAND_FILL);
    card->add_theme_constant_override("separation", 0);
    grid->add_child(card);
    auto* caption_label = new eng::Label(caption);
    style_hud_label(caption_label, 16, {0.04, 0.14, 0.05, 1.0}, {1.0, 1.0, 0.82, 0.72});
    card->add_child(caption_label);
    caption_member = caption_label;
    eng::Label* value = _make_value_label("");
    style_hud_label(value, 22, {0.0, 0.06, 0.02, 1.0}, {1.0, 1.0, 0.82, 0.64});
    card->add_child(value);
    value_member = value;
}

void StarlingmoorGameController::wire_overlay_buttons() {
    connect_press(_qbk_home_button.get(), this, [this] { _qbk_open_home_hub_aaa(); });
    connect_press(_start_button.get(), this, [this] { _qbk_open_puzzle_select_panel_aaa(); });
    connect_press(_account_button.get(), this, [this] { _on_account_pressed(); });
    connect_press(_language_button.get(), this, [this] { _on_language_button_pressed(); });
    connect_press(_dictionary_button.get(), this, [this] { _on_dictionary_button_pressed(); });
    connect_press(_learn_button.get(), this, [this] { _on_learn_button_pressed(); });
    connect_press(_stop_button.get(), this, [this] { _on_stop_pressed(); });
    connect_press(_resume_button.get(), this, [this] { _on_resume_pressed(); });
    connect_press(_reset_puzzle_button.get(), this, [this] { _on_reset_current_puzzle_pressed(); });
    if (_cycle_timer) {
        _cycle_timer->connect(eng::signals::timeout, eng::Callable::from(this, [this] { _on_cycle_timer_timeout(); }));
    }
    connect_press(_qbk_home_play_puzzle_button.get(), this, [this] { _qbk_open_puzzle_select_panel_aaa(); });
    connect_press(_qbk_home_review_button.get(), this, [this] { _qbk_home_open_review_aaa(); });
    connect_press(_qbk_home_rewards_button.get(), this, [this] { _qbk_home_rewards_status_aaa(); });
    if (_qbk_how_to_use_button && !_qbk_how_to_use_connected_aaa) {
        _qbk_how_to_use_connected_aaa = true;
        connect_press(_qbk_how_to_use_button.get(), this, [this] { _qbk_show_how_to_use_panel_aaa(); });
    }
}

void StarlingmoorGameController::_qbk_build_back_home_button_aaa() {
    if (!_root || _qbk_back_home_button) return;
    eng::Button* button = _make_top_button("⌂ BACK HOME");
    button->set_name("QuillbrookBackHomeAAA");
    button->add_theme_font_size_override("font_size", 42);
    button->set_z_index(2900);
    button->hide();
    button->set_mouse_filter(MOUSE_FILTER_IGNORE);
    connect_press(button, this, [this] { _qbk_return_to_home_from_anywhere_aaa(); });
    // The status line may take the row BACK HOME leaves free; it moves back when it shows.
    button->connect(eng::signals::visibility_changed, eng::Callable::from(this, [this] { queue_status_fit(); }));
    _root->add_child(button);
    _qbk_back_home_button = button;
    fit_back_home_button();
}

// 620 x 120, centred 20 above the bottom edge; narrower and lower on a small
// window. Where it would reach across the MUSIC button it moves beside it
// when there is room for a 300 px button, else above it.
eng::Rect2 StarlingmoorGameController::back_home_rect(eng::Vector2 view) const {
    // A short window's BACK HOME is as low as its other buttons; a taller one's
    // grows with it, on a phone not past what the pieces can spare.
    const bool phone = std::min(view.x, view.y) < 600;
    const double height = short_window_scale(view.y) < 1 ? short_window_height(64, view.y)
                                                          : std::clamp(view.y * 0.16, 64.0, phone ? 72.0 : 120.0);
    eng::Vector2 size{std::min(620.0, view.x - 16), height};
    double left = std::round((view.x - size.x) / 2), bottom = view.y - std::round(20 * short_window_scale(view.y));
    const eng::Rect2 music = music_button_rect(view);
    const double music_right = music.position.x + music.size.x;
    if (_qbk_global_music_button && qbk_global_music_button_visible && left < music_right &&
        music.position.x < left + size.x) {
        // Beside MUSIC when there is room for its caption (a short window
        // has none to spare above it), else above it.
        const double narrowest = short_window_scale(view.y) < 1 ? 240 : 300;
        if (view.x - 8 - (music_right + 16) >= narrowest) {
            left = music_right + 16;
            size.x = std::min(size.x, view.x - 8 - left);
        } else if (short_window_scale(view.y) < 1 && music.position.x - 16 - 8 >= kShortBesideMusic) {
            // A short portrait window has no row to spare either: on MUSIC's left.
            left = 8;
            size.x = music.position.x - 16 - left;
            bottom = music.position.y + music.size.y;
            size.y = std::min(size.y, music.size.y);
        } else {
            bottom = music.position.y - 8;
        }
    }
    return {{left, bottom - size.y}, size};
}

double StarlingmoorGameController::bottom_controls_top(eng::Vector2 view) const {
    double top = back_home_rect(view).position.y;
    if (_qbk_global_music_button && qbk_global_music_button_visible) top = std::min(top, music_button_rect(view).position.y);
    return top;
}

void StarlingmoorGameController::fit_back_home_button() {
    eng::Button* button = _qbk_back_home_button.get();
    if (button == nullptr) return;
    const eng::Vector2 view = get_viewport_rect().size;
    const eng::Rect2 rect = back_home_rect(view);
    set_anchors(button, 0.5, 1, 0.5, 1);
    set_offsets(button, rect.position.x - view.x / 2, rect.position.y - view.y, rect.position.x + rect.size.x - view.x / 2,
                rect.position.y + rect.size.y - view.y);
    button->set_custom_minimum_size(rect.size);
    fit_button_font({button}, rect.size, 42, 18);
}

void StarlingmoorGameController::_qbk_finalize_stage2_asset_hud_aaa() {
    const eng::Vector2 view = get_viewport_rect().size;
    const bool compact = std::min(view.x, view.y) <= 760;
    const int caption_font = compact ? 14 : 16;
    // A short window's lower strip: the value's font gives way first, the caption keeps a child's 14 px.
    const bool short_window = short_window_scale(view.y) < 1;
    const int value_font = short_window ? 18 : compact ? 20 : 23;
    const double caption_height = short_window ? 19 : 22, value_height = short_window ? 24 : 28;
    // Four values side by side across the strip: on a narrow window their
    // columns and gaps shrink so the last one stays on the strip.
    double label_width = compact ? 112 : 172;
    double columns_room = 4 * label_width;  // the four columns' room together, gaps and insets aside
    if (_hud_strip) {
        const double strip_width = _hud_strip->get_size().x > 1 ? _hud_strip->get_size().x : view.x - 32;
        const int gap = strip_width < 4 * label_width + 3 * 20 + 36 ? 6 : 20;
        for (eng::Node* child : _hud_strip->get_children()) {
            auto* grid = dynamic_cast<eng::GridContainer*>(child);
            if (grid == nullptr) continue;
            grid->add_theme_constant_override("h_separation", gap);
            const double inset = gap < 20 ? 8 : 18;
            // A low strip leaves the caption and the value their whole height.
            const double rim = std::clamp((_hud_strip->get_size().y - 54) / 2, 0.0, 8.0);
            set_offsets(grid, inset, rim, -inset, -rim);
            columns_room = std::floor(strip_width - 2 * inset - 3 * gap);
        }

        // The strip belongs to a puzzle in play; the hub and its pages show none.
        _hud_strip->set_visible(_active_puzzle_board || _puzzle_activation_started);
        _hud_strip->set_mouse_filter(MOUSE_FILTER_IGNORE);
        // Restyled only when its look is not this one yet: every change of a HUD
        // value comes here, and a new style would paint the wide strip afresh.
        constexpr eng::Color kStripFill{0.98, 1.0, 0.9, 0.965};
        constexpr eng::Color kStripShadow{0.0, 0.08, 0.02, 0.18};
        const auto* current = dynamic_cast<const eng::StyleBoxFlat*>(_hud_strip->get_theme_stylebox("panel").get());
        if (current == nullptr || current->get_bg_color() != kStripFill || current->get_shadow_color() != kStripShadow) {
            auto style = eng::make_flat_style(kStripFill, QBK_GLOBAL_RELEASE_GOLD_AAA, 2, 16);
            style->set_shadow_color(kStripShadow);
            style->set_shadow_size(6);
            style->set_shadow_offset({0, 2});
            _hud_strip->add_theme_stylebox_override("panel", style);
        }
    }
    // One caption per value at every size. Each column takes the room its
    // caption and value need and the grid shares the rest, so the long
    // caption widens its own column; only where the four together do not fit
    // do the captions shrink.
    struct Column {
        Ref<eng::Label>* caption;
        const char* text;
        Ref<eng::Label>* value;
    };
    const Column columns[] = {{&_wallet_caption, "ASSET POINTS", &_wallet_value},
                              {&_bank_caption, "BANK", &_bank_value},
                              {&_score_caption, "POINTS", &_score_value},
                              {&_progress_caption, "PROGRESS", &_progress_value}};
    constexpr double kTextPad = 4;  // the outline on both sides and a pixel to spare
    constexpr int kSmallestCaptionFont = 11;
    const auto needed = [&](const Column& column, int font) {
        const double value = *column.value ? eng::text::measure((*column.value)->get_text(), value_font).x : 0.0;
        return std::ceil(std::max(eng::text::measure(column.text, font).x, value) + kTextPad);
    };
    const auto total_at = [&](int font) {
        double total = 0;
        for (const Column& column : columns) total += needed(column, font);
        return total;
    };
    int font = caption_font;
    while (font > kSmallestCaptionFont && total_at(font) > columns_room) --font;
    for (const Column& column : columns) {
        const double width = std::min(needed(column, font), columns_room);
        if (eng::Label* caption = column.caption->get()) {
            caption->set_text(column.text);
            style_hud_label(caption, font, {0.04, 0.13, 0.04, 1.0}, {1.0, 1.0, 0.82, 0.72});
            caption->set_custom_minimum_size({width, caption_height});
        }
        if (eng::Label* value = column.value->get()) {
            style_hud_label(value, value_font, {0.0, 0.055, 0.02, 1.0}, {1.0, 1.0, 0.82, 0.55});
            value->set_custom_minimum_size({width, value_height});
        }
    }
}

void StarlingmoorGameController::_qbk_force_home_gold_white_strip_final_aaa() {
    for (eng::Label* label : {_qbk_selected_puzzle_mode_label.get(), _status_label.get()}) {
        if (label == nullptr) continue;
        label->add_theme_color_override("font_color", kStatusGold);
        label->add_theme_color_override("font_outline_color", kStatusOutline);
        label->add_theme_constant_override("outline_size", kStatusOutlineSize);
        raise_font_to(label, kStatusFontSize);
    }
    _qbk_finalize_stage2_asset_hud_aaa();
    if (_qbk_home_hub_panel) _qbk_force_home_gold_white_tree_aaa(_qbk_home_hub_panel.get(), kStatusGold, kStatusOutline);
    fit_status_line();
}

void StarlingmoorGameController::_qbk_force_home_gold_white_tree_aaa(eng::Node* node, const eng::Color& gold,
                                                                     const eng::Color& dark_outline) {
    if (node == nullptr) return;
    if (auto* rich = dynamic_cast<eng::RichTextLabel*>(node)) {
        // The slogan keeps its dark text: gold rich text without an outline is unreadable on the pale panel.
        raise_font_to(rich, 24);
        rich->add_theme_font_size_override(
            "bold_font_size", std::max(rich->get_theme_font_size("bold_font_size"), 26));
    } else if (auto* label = dynamic_cast<eng::Label*>(node)) {
        label->add_theme_color_override("font_color", gold);
        label->add_theme_color_override("font_outline_color", dark_outline);
        label->add_theme_constant_override("outline_size", 5);
        raise_font_to(label, 22);
    } else if (auto* panel = dynamic_cast<eng::Control*>(node);
               panel != nullptr && panel->get_name() == "QuillbrookHomeEconomyStripAAA") {
        panel->add_theme_stylebox_override("panel", eng::make_flat_style({1.0, 1.0, 0.96, 0.98}, gold, 3, 20));
    }
    for (eng::Node* child : node->get_children()) _qbk_force_home_gold_white_tree_aaa(child, gold, dark_outline);
}

}  // namespace game::hub
