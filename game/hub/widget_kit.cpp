// The controller's widget kit: colours by caption, the glossy style, the
// button and label factories, the forced final corrections, the device
// defaults and the public panel operations.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "engine/core/hash.h"
#include "engine/core/string_utils.h"
#include "engine/os/system.h"
#include "engine/scene/scene_tree.h"
#include "game/hub/colour_mix.h"
#include "game/hub/starlingmoor_game_controller.h"

namespace game::hub {

namespace {

// Fill, border and shadow are each switched off, since a flat style box draws them independently
// and one left on would still show. Each call makes a new box, so changing one does not affect
// another control.
eng::Ref<eng::StyleBoxFlat> transparent_style() {
    auto style = eng::make_ref<eng::StyleBoxFlat>();
    style->set_bg_color({0, 0, 0, 0});
    style->set_border_color({0, 0, 0, 0});
    style->set_border_width_all(0);
    style->set_shadow_size(0);
    return style;
}

// What differs between the two button factories. The two doubles are the amounts handed to
// lightened and darkened when the hover and pressed fills are derived from the base colour.
struct ButtonLook {
    eng::Color hover_text, pressed_text;
    int outline;
    double hover_lighten, pressed_darken;
};

// Font, colours and the three glossy states shared by the kit's buttons.
void apply_button_look(eng::Button* button, const eng::Color& fill, const ButtonLook& look) {
    button->add_theme_font_size_override("font_size", 30);
    button->add_theme_color_override("font_color", {1, 1, 1, 1});
    button->add_theme_color_override("font_hover_color", look.hover_text);
    button->add_theme_color_override("font_pressed_color", look.pressed_text);
    button->add_theme_color_override("font_outline_color", {0, 0, 0, 1});
    button->add_theme_constant_override("outline_size", look.outline);
    // The hover box is kept in a variable because its border is replaced after it is built, and
    // because the focus state takes the very same box: a later change to it shows in both states.
    auto hover = StarlingmoorGameController::_qbk_make_glossy_button_style(lightened(fill, look.hover_lighten));
    hover->set_border_color({1.0, 1.0, 0.7, 1.0});
    button->add_theme_stylebox_override("normal", StarlingmoorGameController::_qbk_make_glossy_button_style(fill));
    button->add_theme_stylebox_override("hover", hover);
    // The pressed fill is darkened twice: by look.pressed_darken here, then by 0.12 inside the
    // style maker because its pressed argument is true. With the factories' 0.2, the colour
    // darkened by 0.2 is what gets the further 0.12.
    button->add_theme_stylebox_override(
        "pressed", StarlingmoorGameController::_qbk_make_glossy_button_style(darkened(fill, look.pressed_darken), true));
    button->add_theme_stylebox_override("focus", hover);
}

// Settings common to the kit's buttons: they act when pressed down instead of on release, and they
// take no keyboard focus. The button comes back as a bare pointer without a parent, so the caller
// has to place it in the tree.
eng::Button* new_press_button(const std::string& caption, eng::Vector2 minimum) {
    auto* button = new eng::Button(caption);
    button->set_custom_minimum_size(minimum);
    button->set_focus_mode(eng::Control::FOCUS_NONE);
    button->set_mouse_filter(eng::Control::MOUSE_FILTER_STOP);
    button->set_action_mode(eng::BaseButton::ACTION_MODE_BUTTON_PRESS);
    button->set_default_cursor_shape(eng::Control::CURSOR_POINTING_HAND);
    return button;
}

}  // namespace

// The caption is trimmed and upper-cased before the lookup, so " start " finds START and gets
// #ff2a6d. A caption outside the table, such as a translated one, takes a palette colour picked by
// its hash, so the same caption keeps the same colour.
eng::Color StarlingmoorGameController::_qbk_rainbow_color_for_text(const std::string& caption) {
    // Entries have to be in upper case without outer blanks, or the normalised key cannot equal
    // them. Blanks inside count too: the arrows are followed or preceded by two spaces, and a
    // caption with one space falls through to the hash.
    static const std::array<std::pair<std::string_view, std::string_view>, 15> by_caption{{
        {"START", "#ff2a6d"},
        {"STOP", "#ff7b00"},
        {"RESUME", "#ffe600"},
        {"MY ACCOUNT", "#21d84a"},
        {"LANGUAGE", "#00c8ff"},
        {"LANGUAGE CA", "#00c8ff"},
        {"DICTIONARY", "#315bff"},
        {"DICT", "#315bff"},
        {"LEARN ENGLISH", "#8a2cff"},
        {"LEARN ENGLISH+", "#8a2cff"},
        {"←  PREVIOUS", "#8a2cff"},
        {"↻  REPEAT", "#18a312"},
        {"NEXT  →", "#ff9700"},
        {"✕  CLOSE", "#d01212"},
        {"CLOSE", "#d01212"},
    }};
    static const std::array<std::string_view, 7> palette{"#ff2a6d", "#ff7b00", "#ffe600", "#21d84a",
                                                         "#00c8ff", "#315bff", "#8a2cff"};
    const std::string key = eng::to_upper(eng::trim(caption));
    for (const auto& [text, colour] : by_caption) {
        if (text == key) return eng::Color::from_html(std::string(colour));
    }
    // The remainder of a signed hash lies between -6 and 6, and the absolute value brings it to 0
    // to 6. For example, -9 gives -2, then index 2, #ffe600. Taking the remainder first also keeps
    // llabs away from the smallest 64-bit value, which has no positive counterpart. The 7 has to
    // follow the palette's size.
    const std::int64_t h = eng::stable_hash(key);
    return eng::Color::from_html(std::string(palette[std::size_t(std::llabs(h % 7))]));
}

// Only the fill depends on pressed; border, corners and shadow stay equal, so a button keeps its
// outline when it goes down. The box is new on each call, which lets apply_button_look recolour
// the hover border without touching the other states.
eng::Ref<eng::StyleBoxFlat> StarlingmoorGameController::_qbk_make_glossy_button_style(const eng::Color& color,
                                                                                      bool pressed) {
    auto style = eng::make_ref<eng::StyleBoxFlat>();
    style->set_bg_color(pressed ? darkened(color, 0.12) : color);
    style->set_border_color({1.0, 0.93, 0.42, 0.98});
    style->set_border_width_all(2);
    style->set_corner_radius_all(18);
    style->set_shadow_color({0, 0, 0, 0.45});
    style->set_shadow_size(8);
    style->set_shadow_offset({0, 3});
    return style;
}

// The size flags keep a container from stretching the button: it stays at its own size, centred in
// the space it is given.
eng::Button* StarlingmoorGameController::_make_top_button(const std::string& caption) {
    auto* button = new_press_button(caption, {230, 76});
    button->set_h_size_flags(SIZE_SHRINK_CENTER);
    button->set_v_size_flags(SIZE_SHRINK_CENTER);
    apply_button_look(button, _qbk_rainbow_color_for_text(caption),
                      {{1.0, 1.0, 0.82, 1.0}, {1.0, 0.92, 0.62, 1.0}, 5, 0.12, 0.2});
    return button;
}

// The requested size can only raise the floor of 190 x 76, each axis by itself: a request of {120,
// 100} gives {190, 100}. Unlike _make_top_button, no size flags are set, so the container's usual
// rules apply.
eng::Button* StarlingmoorGameController::_make_button(const std::string& caption, eng::Vector2 minimum_size) {
    auto* button = new_press_button(caption, {std::max(minimum_size.x, 190.0), std::max(minimum_size.y, 76.0)});
    apply_button_look(button, _qbk_rainbow_color_for_text(caption),
                      {{1.0, 1.0, 0.9, 1.0}, {1.0, 0.92, 0.62, 1.0}, 4, 0.13, 0.2});
    return button;
}

eng::Label* StarlingmoorGameController::_make_caption(const std::string& text) {
    auto* label = new eng::Label(text);
    label->add_theme_font_size_override("font_size", 18);
    label->add_theme_color_override("font_color", {1.0, 0.86, 0.26, 1.0});
    label->add_theme_color_override("font_outline_color", {0, 0, 0, 1});
    label->add_theme_constant_override("outline_size", 4);
    label->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    return label;
}

// Counterpart of _make_caption for the figures beside the captions: larger, with a paler yellow
// and a thicker outline. update_hud later changes only the text of its labels, so the look set at
// creation remains.
eng::Label* StarlingmoorGameController::_make_value_label(const std::string& text) {
    auto* label = new eng::Label(text);
    label->add_theme_font_size_override("font_size", 22);
    label->add_theme_color_override("font_color", {1.0, 0.96, 0.42, 1.0});
    label->add_theme_color_override("font_outline_color", {0.02, 0.02, 0.0, 1.0});
    label->add_theme_constant_override("outline_size", 5);
    label->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    return label;
}

// Each part is tested before use, so this may run while some of them do not exist yet. The sizes
// and offsets are fixed values and not increments, which is what allows the deferred variant to
// run it twice.
void StarlingmoorGameController::_qbk_force_requested_ui_final_corrected_aaa() {
    if (_top_bar) {
        _top_bar->set_offset(eng::SIDE_LEFT, 0);
        _top_bar->set_offset(eng::SIDE_TOP, 0);
        _top_bar->set_offset(eng::SIDE_RIGHT, 0);
        _top_bar->set_offset(eng::SIDE_BOTTOM, 54);
        _top_bar->add_theme_stylebox_override("panel", transparent_style());
        // A gold line floating under a transparent bar would cross the page titles.
        if (_edge_strip) _edge_strip->hide();
    }
    // HOME keeps its blue button face: bare text there would look like a
    // page title on the setup pages and not like the button it is on the hub.
    if (_qbk_home_button) {
        eng::Button* home = _qbk_home_button.get();
        // Both are set: the minimum bounds later layouts, while the size changes the button at
        // once.
        home->set_custom_minimum_size({240, 48});
        home->set_size({240, 48});
        home->add_theme_font_size_override("font_size", 40);
    }
    // The loop body uses nav without a null check, so it relies on alive to leave out buttons that
    // do not exist.
    for (eng::Button* nav : alive({_qbk_puzzle_select_close_button, _qbk_puzzle_world_next_button_aaa,
                                   _qbk_puzzle_options_back_button_aaa, _qbk_puzzle_setup_start_button_aaa})) {
        nav->set_custom_minimum_size({460, 150});
        nav->set_size({460, 150});
        nav->set_h_size_flags(SIZE_SHRINK_CENTER);
        nav->set_v_size_flags(SIZE_SHRINK_CENTER);
        nav->add_theme_font_size_override("font_size", 68);
        nav->add_theme_constant_override("outline_size", 8);
        // At font size 68 a long caption can be wider than 460; with clipping and trimming both
        // off it is drawn whole instead of being cut.
        nav->set_clip_text(false);
        nav->set_text_overrun_behavior(eng::OverrunBehavior::NO_TRIMMING);
    }
    // Comes last so that the pages are fitted with the sizes and fonts set above already in place.
    fit_setup_pages();
}

// Applies the corrections on two successive frames, so that what the layout or other deferred work
// changes after the first pass is overruled by the second.
eng::Task StarlingmoorGameController::_qbk_force_requested_ui_final_corrected_deferred_aaa() {
    co_await eng::next_frame(this);
    _qbk_force_requested_ui_final_corrected_aaa();
    co_await eng::next_frame(this);
    _qbk_force_requested_ui_final_corrected_aaa();
}

// Derives the country from the device's locale, then the game's locale from that country. The
// region is the piece between the first and second underscore: "en_US_POSIX" has them at 2 and 5,
// which gives "US". A locale without an underscore keeps "CA".
void StarlingmoorGameController::_auto_apply_device_defaults() {
    std::string locale = eng::system::translation_locale();
    if (locale.empty()) locale = "en";
    std::string region = "CA";
    if (const auto first = locale.find('_'); first != std::string::npos) {
        const auto second = locale.find('_', first + 1);
        region = eng::to_upper(locale.substr(first + 1, second == std::string::npos ? std::string::npos
                                                                                     : second - first - 1));
    }
    // From here on the region is a key of _country_index_by_code or the default "CA"; an unknown
    // region never reaches _selected_country_code.
    if (!_country_index_by_code.contains(region)) region = "CA";
    _selected_country_code = region;
    // Has to come before the status text, which is looked up by _selected_locale_code and also
    // prints it.
    _apply_locale_from_country(region);
    const std::string ready = _qbk_ui_text("ready_in", _selected_locale_code);
    const auto first = ready.find("%s");
    const auto second = first == std::string::npos ? first : ready.find("%s", first + 2);
    // The text must hold exactly two "%s", the first for the country label and the second for the
    // locale code; with any other number the status is left as it was. In "Ready: %s (%s)" they
    // stand at 7 and 11, so the two characters from 9 on go between the inserted values, and the
    // rest starts at 13.
    if (second == std::string::npos || ready.find("%s", second + 2) != std::string::npos) return;
    set_status(ready.substr(0, first) + _get_country_label(region) + ready.substr(first + 2, second - first - 2) +
               _selected_locale_code + ready.substr(second + 2));
}

// The music runtime is ensured at once, while keeping it alive and the touch control pass are
// deferred until the visibility changes made here are through.
void StarlingmoorGameController::show_panel() {
    _qbk_ensure_global_music_runtime_aaa();
    defer([this] { _qbk_keep_global_music_alive_aaa("show_panel"); });
    if (_root) _root->show();
    // Decides what appears under the root: the running puzzle's host once the handoff has been
    // seen, the visual panel for the time before gameplay until then.
    if (_handoff_seen) {
        set_hidden(_runtime_puzzle_host.get(), false);
    } else {
        _qbk_show_puzzle_visual_panel_before_gameplay_aaa();
    }
    defer([this] { _qbk_android_touch_controls_rescue_aaa(); });
    queue_readability_pass();
    if (_host_page) _host_page->show();
}

// Hides the two outer nodes that show_panel shows. The music and the puzzle host's own hidden
// state are not touched here.
void StarlingmoorGameController::hide_panel() {
    if (_root) _root->hide();
    if (_host_page) _host_page->hide();
}

void StarlingmoorGameController::update_hud(const std::string& score, const std::string& wallet,
                                            const std::string& bank, const std::string& progress) {
    // The loop polls the board several times a second: a strip whose values
    // stay the same is neither set nor restyled, so a board at rest stays unpainted.
    bool changed = false;
    // A missing label counts as unchanged, so a value without a label does not by itself set off
    // the economy line or the deferred pass below.
    const auto show = [&changed](eng::Label* label, const std::string& text) {
        if (label == nullptr || label->get_text() == text) return;
        label->set_text(text);
        changed = true;
    };
    show(_score_value.get(), score);
    show(_wallet_value.get(), wallet);
    show(_bank_value.get(), bank);
    show(_progress_value.get(), progress);
    // The hub's economy line repeats those values (a change of language
    // relabels it): it is made again only when one of them changed.
    if (changed) show(_qbk_home_economy_label.get(), economy_line());
    // Queued at most once per call: a new score and a new wallet value together still lead to a
    // single pass.
    if (changed) defer([this] { _qbk_finalize_stage2_asset_hud_aaa(); });
}

// A name made up of blanks counts as no profile, because the text is trimmed before the test.
bool StarlingmoorGameController::has_profile() const {
    // The account form's first-name field; the account screen sets it when it is built.
    if (!_first_name_input || !_first_name_input->has_property("text")) return false;
    return !eng::trim(_first_name_input->get("text").as_string()).empty();
}

std::string StarlingmoorGameController::_qbk_normalize_email_text(const std::string& raw) {
    // Mistyped endings of one large public mail provider and their repair.
    static const std::array<std::pair<std::string_view, std::string_view>, 3> repairs{{
        {"@gmial.com", "@gmail.com"},
        {"@gmai.com", "@gmail.com"},
        {"@gmail.con", "@gmail.com"},
    }};
    // Lower case and the removal of inner blanks come before the repairs, whose endings are
    // compared exactly: "@Gmial.com" or "@gmial. com" would otherwise not match "@gmial.com".
    std::string email = eng::to_lower(eng::trim(raw));
    std::erase_if(email, [](unsigned char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; });
    for (const auto& [wrong, right] : repairs) {
        // Only the ending is exchanged. "@gmial.com" is 10 characters long, so a text of 15 keeps
        // its first 5 and gets the right ending after them.
        if (email.ends_with(wrong)) return email.substr(0, email.size() - wrong.size()) + std::string(right);
    }
    return email;
}

}  // namespace game::hub
