// The how-to-use guide: a page of its own in place of the hub, with a title, a
// scrolling page of rich text whose linked words open the dictionary drawer,
// and CLOSE. The text zooms (double tap or click, mouse wheel) and scrolls
// (touch drag, trackpad pan, mouse wheel, its scroll bar).
#include <algorithm>
#include <cmath>

#include "engine/core/string_utils.h"
#include "engine/input/pointer_events.h"
#include "engine/os/clock.h"
#include "engine/os/files.h"
#include "engine/render/viewport.h"
#include "engine/scene/engine_signals.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/scroll_container.h"
#include "game/hub/control_layout.h"
#include "game/hub/hub_contract.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/wordhelp/wordhelp_contract.h"

namespace game::hub {

namespace {

// These limits bound the player's own zoom; the shrink for short windows is multiplied in later
// and can take the text below 1.0.
constexpr double kZoomMin = 1.0, kZoomMax = 1.75, kWheelZoomStep = 0.15;
// Longest gap between two touch presses that still counts as a double tap.
constexpr std::int64_t kDoubleTapMs = 520;
constexpr int kWheelScroll = 140;
// A finger drag of 10 moves the page by 24, and a pan delta of 0.5 moves it by 35.
constexpr double kDragScrollFactor = 2.4, kPanScrollFactor = 70.0;
// The width serves only until the panel exists; the height is the least the text ever gets, at
// whatever zoom.
constexpr int kTextMinWidth = 900, kTextMinHeight = 2800;
constexpr double kGuideEdge = 8;
// Under this height the guide's text, title and CLOSE shrink with the panel
// (down to kSmallestRoomScale) so its page keeps a few lines to read.
constexpr double kShortGuideHeight = 400, kSmallestRoomScale = 0.6;
constexpr eng::KeyName kDictionaryEntries{"_dictionary_entries_runtime"};
constexpr eng::KeyName kLastDictionaryWord{"_dictionary_last_word_key"};

// An empty path and a failed read both end in the short built-in text, so the guide can open
// without its data file.
std::string guide_markup() {
    const std::string path = eng::files::content_path("data/hub/how_to_use_guide.txt");
    const std::optional<std::string> text = path.empty() ? std::nullopt : eng::files::read_text(path);
    return text ? *text : std::string("[b]PLAY & LEARN[/b]\n\nDrag every piece to its place.");
}

// Accepting the event keeps it from being passed on to further controls. The receiver comes from a
// stored reference, hence the null test.
void mark_handled(eng::Control* receiver) {
    if (receiver != nullptr) receiver->accept_event();
}

}  // namespace

// The guide is a page of its own: the hub steps aside, and the text opens
// at its first line every time.
void StarlingmoorGameController::_qbk_show_how_to_use_panel_aaa() {
    // The panel is built on the first opening and reused while its reference holds.
    if (!_qbk_how_to_use_panel) build_how_to_use_panel();
    _qbk_hide_home_panels_before_runtime_action_aaa();
    if (_hud_strip) _hud_strip->hide();
    // The window may have changed size since the last opening, so the layout is worked out again
    // each time.
    fit_how_to_use_panel();
    _qbk_how_to_use_panel->show();
    if (eng::ScrollContainer* scroll = _qbk_how_to_use_scroll_aaa.get()) scroll->set_v_scroll(0);
    _qbk_show_bottom_back_home_button_aaa(true);
    // Raised after the button call above, because that call moves BACK HOME to the front as well.
    _qbk_how_to_use_panel->move_to_front();
    set_status("How to use");  // not the page the player came from
}

// Nests the controls as panel, margins and column, with the title, the scrolling text and the
// CLOSE row inside the column. The handlers look the controls up through the stored references
// when an event arrives, and the sizes set here are mostly starting values that the final fit
// replaces.
void StarlingmoorGameController::build_how_to_use_panel() {
    auto* panel = new eng::Panel();
    panel->set_name("QuillbrookHowToUsePanelAAA");
    panel->set_mouse_filter(MOUSE_FILTER_STOP);
    panel->set_z_index(2500);
    panel->set_custom_minimum_size({980, 760});
    auto style = eng::make_flat_style({0.04, 0.08, 0.16, 0.96}, {1.0, 0.82, 0.2, 1.0}, 4, 24);
    style->set_content_margin_all(18);
    panel->add_theme_stylebox_override("panel", style);
    eng::Node* parent = _root ? static_cast<eng::Node*>(_root.get()) : static_cast<eng::Node*>(this);
    parent->add_child(panel);
    // Top-left anchors let the fit place the panel by plain position and size.
    panel->set_anchors_preset(PRESET_TOP_LEFT);

    auto* margins = new eng::MarginContainer();
    margins->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    margins->add_theme_constant_override("margin_left", 18);
    margins->add_theme_constant_override("margin_top", 16);
    margins->add_theme_constant_override("margin_right", 18);
    margins->add_theme_constant_override("margin_bottom", 16);
    panel->add_child(margins);
    auto* column = new eng::VBoxContainer();
    column->add_theme_constant_override("separation", 12);
    margins->add_child(column);
    auto* title = new eng::Label("PLAY & LEARN");
    // Named as a title, so the high-contrast pass keeps it gold on the dark panel.
    title->set_name("GuideTitle");
    title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    title->add_theme_font_size_override("font_size", 48);
    title->add_theme_color_override("font_color", {1.0, 0.9, 0.25, 1.0});
    column->add_child(title);

    auto* scroll = new eng::ScrollContainer();
    scroll->set_name("QuillbrookHowToUseScrollAAA");
    scroll->set_custom_minimum_size({900, 560});
    scroll->set_v_size_flags(SIZE_EXPAND_FILL);
    scroll->set_horizontal_scroll_mode(eng::ScrollContainer::SCROLL_MODE_DISABLED);
    scroll->set_vertical_scroll_mode(eng::ScrollContainer::SCROLL_MODE_SHOW_ALWAYS);
    scroll->set_deadzone(2);
    scroll->set_mouse_filter(MOUSE_FILTER_STOP);
    // Serves events that reach the container itself; those over the text come through the text's
    // own handler below.
    scroll->connect(eng::signals::gui_input, eng::Callable::from(this, [this](const eng::Ref<eng::InputEvent>& event) {
                        if (event) _qbk_how_to_use_scroll_gui_input_aaa(*event, _qbk_how_to_use_scroll_aaa.get());
                    }));
    if (eng::ScrollBar* bar = scroll->get_v_scroll_bar()) {
        bar->set_custom_minimum_size({44, 0});
        bar->set_mouse_filter(MOUSE_FILTER_STOP);
        bar->add_theme_stylebox_override("scroll", eng::make_flat_style({0.08, 0.12, 0.18, 0.98}, {1.0, 0.86, 0.18, 1.0}, 3, 14));
        for (const char* state : {"grabber", "grabber_highlight", "grabber_pressed"}) {
            bar->add_theme_stylebox_override(state, eng::make_flat_style({1.0, 0.82, 0.1, 1.0}, {1.0, 1.0, 0.86, 1.0}, 3, 14));
        }
    }
    column->add_child(scroll);

    auto* text = new eng::RichTextLabel();
    text->set_name("QuillbrookHowToUseTextAAA");
    text->set_bbcode_enabled(true);
    text->set_selection_enabled(true);
    text->set_meta_underline(true);
    // The label grows to the height of its content and does not scroll by itself, so the container
    // around it is the one thing that moves the page.
    text->set_fit_content(true);
    text->set_scroll_active(false);
    text->set_autowrap_mode(eng::AutowrapMode::WORD_SMART);
    text->set_h_size_flags(SIZE_EXPAND_FILL);
    text->set_custom_minimum_size({kTextMinWidth, kTextMinHeight});
    text->add_theme_color_override("default_color", {1, 1, 1, 1});
    text->add_theme_color_override("font_outline_color", {0, 0, 0, 1});
    text->add_theme_constant_override("outline_size", 3);
    text->connect(eng::signals::meta_clicked, eng::Callable::from(this, [this](const eng::Variant& meta) {
                      _qbk_how_to_use_dictionary_meta_clicked_aaa(meta);
                  }));
    // The same event goes to the zoom and then to the scroll handler, so a wheel notch over the
    // text changes its size and also moves the page.
    text->connect(eng::signals::gui_input, eng::Callable::from(this, [this](const eng::Ref<eng::InputEvent>& event) {
                      if (!event) return;
                      _qbk_how_to_use_touch_zoom_gui_input_aaa(*event);
                      _qbk_how_to_use_scroll_gui_input_aaa(*event, _qbk_how_to_use_text_ref_aaa.get());
                  }));
    // The reference has to be set before the zoom is applied, since the zoom finds the label
    // through it. The panel reference is still unset on a first build, so the text gets the
    // fallback width until the fit below.
    _qbk_how_to_use_text_ref_aaa = text;
    _qbk_apply_how_to_use_zoom_aaa();
    text->set_text(guide_markup());
    scroll->add_child(text);
    _qbk_how_to_use_scroll_aaa = scroll;

    auto* row = new eng::HBoxContainer();
    row->set_alignment(eng::BoxContainer::ALIGNMENT_CENTER);
    column->add_child(row);
    auto* close = new eng::Button(ui_text("close"));
    _qbk_global_release_apply_button_aaa(close, 360, 104, 38);
    close->connect(eng::signals::pressed, eng::Callable::from(this, [this] { _qbk_close_how_to_use_panel_aaa(); }));
    row->add_child(close);
    _qbk_how_to_use_close_button = close;
    _qbk_how_to_use_panel = panel;
    _qbk_how_to_use_title_aaa = title;
    // Comes after the references are stored: the fit returns early without the panel and skips
    // each control it cannot find.
    fit_how_to_use_panel();
}

// The guide's size at its full 1180 x 880 or 94 % by 88 % of the window,
// never past the window's edges, under HOME nor over BACK HOME, so CLOSE is
// always in reach; on a short window the title, the text and CLOSE shrink and
// the page scrolls in the room left.
void StarlingmoorGameController::fit_how_to_use_panel() {
    eng::Panel* panel = _qbk_how_to_use_panel.get();
    if (panel == nullptr) return;
    const eng::Vector2 view = get_viewport_rect().size;
    const double top = top_bar_height(view) + kGuideEdge;
    // The free area lies between the top bar and the BACK HOME button, with kGuideEdge kept clear
    // on every side.
    const eng::Vector2 area{view.x - 2 * kGuideEdge, back_home_rect(view).position.y - kGuideEdge - top};
    // The free area is applied last and so wins over the lower limits. A view 1280 wide gives
    // 1203, capped to 1180; a view 800 wide gives 752, raised to 980 and then cut to the 784
    // available.
    const eng::Vector2 size{std::min(std::max(980.0, std::min(1180.0, 0.94 * view.x)), area.x),
                            std::min(std::max(760.0, std::min(880.0, 0.88 * view.y)), area.y)};
    panel->set_custom_minimum_size(size);
    panel->set_size(size);
    panel->set_position({std::round((view.x - size.x) / 2), std::round(top + (area.y - size.y) / 2)});
    // A panel 320 high gives 0.8, one 200 high gives 0.5 and is held at 0.6, and from 400 up the
    // scale is 1.
    guide_room_scale_ = std::clamp(size.y / kShortGuideHeight, kSmallestRoomScale, 1.0);
    if (eng::Label* title = _qbk_how_to_use_title_aaa.get()) {
        // The lower limit shrinks with the room scale: a panel 880 high reaches the cap of 48, one
        // 500 high gets 32, and one 200 high gets 14 instead of 13.
        title->add_theme_font_size_override("font_size", std::clamp(int(size.y * 0.065), int(24 * guide_room_scale_), 48));
    }
    if (eng::ScrollContainer* scroll = _qbk_how_to_use_scroll_aaa.get()) {
        // The minimum is kept to 30 % of the panel's height so the column can fit a short window;
        // the expand flag set at build time gives the page whatever height is left.
        scroll->set_custom_minimum_size({std::min(900.0, size.x - 80), std::min(560.0, size.y * 0.3)});
    }
    if (eng::RichTextLabel* text = _qbk_how_to_use_text_ref_aaa.get()) {
        // Only the width changes here; the zoom call at the end sets the height.
        text->set_custom_minimum_size({guide_text_width(), text->get_custom_minimum_size().y});
    }
    if (eng::Button* close = _qbk_how_to_use_close_button.get()) {
        const eng::Vector2 close_size{std::min(360.0, size.x - 72), std::clamp(size.y * 0.14, 56.0 * guide_room_scale_, 104.0)};
        close->set_custom_minimum_size(close_size);
        fit_button_font({close}, close_size, 38, 18);
    }
    // Must stay last, because the zoom reads both the room scale and the panel's minimum size set
    // above.
    _qbk_apply_how_to_use_zoom_aaa();
}

// Reads the panel's minimum size, which the fit keeps equal to its real size. A panel 1180 wide
// gives 1090, and a very narrow one still gives 200.
double StarlingmoorGameController::guide_text_width() const {
    const eng::Control* panel = _qbk_how_to_use_panel.get();
    return panel ? std::max(200.0, panel->get_custom_minimum_size().x - 90) : double(kTextMinWidth);
}

// CLOSE leaves the guide's page for the hub it came from.
void StarlingmoorGameController::_qbk_close_how_to_use_panel_aaa() {
    // Does nothing while the guide is unbuilt or hidden, so a stray call cannot open the hub over
    // another page.
    if (!_qbk_how_to_use_panel || !_qbk_how_to_use_panel->is_visible()) return;
    _qbk_how_to_use_panel->hide();
    _qbk_open_home_hub_aaa();
}

void StarlingmoorGameController::_qbk_apply_how_to_use_zoom_aaa() {
    eng::RichTextLabel* text = _qbk_how_to_use_text_ref_aaa.get();
    if (text == nullptr) return;
    // The zoom is clamped before the room scale is applied. Zoom 1.35 at full room gives 49 for
    // normal and 54 for bold text; zoom 1.0 at room scale 0.6 gives 22 and 24.
    const double s = std::clamp(_qbk_how_to_use_font_scale_aaa, kZoomMin, kZoomMax) * guide_room_scale_;
    text->add_theme_font_size_override("normal_font_size", int(std::lround(36 * s)));
    text->add_theme_font_size_override("bold_font_size", int(std::lround(40 * s)));
    // The height grows with the scale but never falls below the base: 1.35 gives 3780, while 0.6
    // would give 1680 and stays at 2800.
    text->set_custom_minimum_size({guide_text_width(), std::max(double(kTextMinHeight), kTextMinHeight * s)});
    text->queue_redraw();
}

// Steps from 1.0 to 1.35 to 1.7 and back to 1.0. The thresholds lie between the steps so that
// zooms left by the wheel also find a next one: 1.15 goes to 1.35, 1.3 to 1.7 and 1.6 to 1.0.
void StarlingmoorGameController::_qbk_cycle_how_to_use_zoom_aaa() {
    double& s = _qbk_how_to_use_font_scale_aaa;
    s = s < 1.2 ? 1.35 : (s < 1.55 ? 1.7 : 1.0);
    _qbk_apply_how_to_use_zoom_aaa();
}

void StarlingmoorGameController::_qbk_how_to_use_touch_zoom_gui_input_aaa(eng::InputEvent& event) {
    eng::RichTextLabel* text = _qbk_how_to_use_text_ref_aaa.get();
    if (auto* touch = dynamic_cast<eng::InputEventScreenTouch*>(&event)) {
        if (!touch->is_pressed()) return;
        const auto now = std::int64_t(eng::clock::ticks_msec());
        // Zero means no tap has been seen yet, so the first one cannot count as a double tap.
        if (_qbk_how_to_use_last_tap_ms_aaa != 0 && now - _qbk_how_to_use_last_tap_ms_aaa <= kDoubleTapMs) {
            _qbk_cycle_how_to_use_zoom_aaa();
            mark_handled(text);
        }
        // Stored after a double tap too, so with taps at 1000, 1400 and 1800 ms the second and the
        // third each step the zoom.
        _qbk_how_to_use_last_tap_ms_aaa = now;
        return;
    }
    auto* mouse = dynamic_cast<eng::InputEventMouseButton*>(&event);
    if (mouse == nullptr || !mouse->is_pressed()) return;
    if (mouse->get_button_index() == eng::MouseButton::Left && mouse->is_double_click()) {
        _qbk_cycle_how_to_use_zoom_aaa();
    } else if (mouse->get_button_index() == eng::MouseButton::WheelUp ||
               mouse->get_button_index() == eng::MouseButton::WheelDown) {
        const double step = mouse->get_button_index() == eng::MouseButton::WheelUp ? kWheelZoomStep : -kWheelZoomStep;
        _qbk_how_to_use_font_scale_aaa = std::clamp(_qbk_how_to_use_font_scale_aaa + step, kZoomMin, kZoomMax);
        _qbk_apply_how_to_use_zoom_aaa();
    } else {
        // Single clicks and other buttons leave before the event is accepted, so the zoom does not
        // claim a click on a linked word.
        return;
    }
    mark_handled(text);
}

// The receiver is the control that got the event, either the container or the text, and it is the
// one that accepts it once the page has moved.
void StarlingmoorGameController::_qbk_how_to_use_scroll_gui_input_aaa(eng::InputEvent& event, eng::Control* receiver) {
    eng::ScrollContainer* scroll = _qbk_how_to_use_scroll_aaa.get();
    if (scroll == nullptr) return;
    int delta = 0;
    if (auto* drag = dynamic_cast<eng::InputEventScreenDrag*>(&event)) {
        // The sign is turned so the page follows the finger: a drag of 10 upwards arrives as -10
        // and scrolls 24 further down.
        delta = -int(drag->get_relative().y * kDragScrollFactor);
    } else if (auto* pan = dynamic_cast<eng::InputEventPanGesture*>(&event)) {
        delta = int(pan->get_delta().y * kPanScrollFactor);
    } else if (auto* mouse = dynamic_cast<eng::InputEventMouseButton*>(&event); mouse != nullptr && mouse->is_pressed()) {
        if (mouse->get_button_index() == eng::MouseButton::WheelDown) delta = kWheelScroll;
        else if (mouse->get_button_index() == eng::MouseButton::WheelUp) delta = -kWheelScroll;
        else return;
    } else {
        // Plain motion, touches and button releases end here without being accepted.
        return;
    }
    scroll->set_v_scroll(scroll->get_v_scroll() + delta);
    mark_handled(receiver);
}

// The clicked word is cleaned, reduced to a known entry where possible, remembered, and then shown
// in the drawer. Each step that relies on a named method or property is skipped when the
// controller does not have it.
void StarlingmoorGameController::_qbk_how_to_use_dictionary_meta_clicked_aaa(const eng::Variant& meta) {
    std::string word = eng::to_lower(eng::trim(meta.to_string()));
    if (word.empty()) return;
    if (has_method(contract::normalize_dictionary_word)) word = call(contract::normalize_dictionary_word, word).to_string();
    // Tested again because normalizing may leave nothing, and the singular below needs at least
    // one letter to cut off.
    if (word.empty()) return;
    if (has_property(kDictionaryEntries)) {
        const eng::Dictionary entries = get(kDictionaryEntries).as_dictionary();
        const std::string singular = word.substr(0, word.size() - 1);
        // A plural falls back to its singular only if the plural itself has no entry: "planets"
        // becomes "planet" when just that is listed. Words of three letters or fewer, such as
        // "gas", are kept whole, and so is a word with neither form listed.
        if (!entries.has(word) && word.size() > 3 && word.ends_with('s') && entries.has(singular)) word = singular;
    }
    if (has_property(kLastDictionaryWord)) set(kLastDictionaryWord, word);
    // The drawer is opened before the entry is requested, so the word is filled in on a panel
    // already told to show.
    if (has_method(wordhelp::contract::show_dictionary_panel)) call(wordhelp::contract::show_dictionary_panel);
    if (has_method(contract::show_dictionary_entry)) call(contract::show_dictionary_entry, word);
    // The locale is needed for the log line alone; the choice of entry above does not use it.
    const std::string locale =
        has_method(contract::dictionary_effective_locale_code) ? call(contract::dictionary_effective_locale_code).to_string()
                                                                : _selected_locale_code;
    log_line("HOW TO USE WORD DICTIONARY CLICK AAA -> " + word + " locale=" + locale);
}

}  // namespace game::hub
