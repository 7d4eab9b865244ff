// The release look shared by the controller's screens: blue buttons with a
// gold border and large outlined white text, gold outlined labels, and the
// two tree passes (the release look and the high-contrast text colours) that
// restyle whole panels. They only set looks on controls that exist.
#include <algorithm>

#include "engine/core/string_utils.h"
#include "engine/ui/grid_container.h"
#include "game/hub/colour_mix.h"
#include "game/hub/hub_contract.h"
#include "game/hub/starlingmoor_game_controller.h"

namespace game::hub {

namespace {

// A faint green-black at about a third opacity, used by the button style so the shadow tints the
// panel beneath instead of blotting it out.
const eng::Color kReleaseShadow{0.0, 0.1, 0.05, 0.34};
const eng::Color kLabelGold{1.0, 0.86, 0.14, 1.0};

// The high-contrast text colours: gold titles with a black outline, and
// near-black strong text with a cream outline.
struct TextColours {
    // Both colours travel with the width below, because a pale outline and a black one need
    // different thicknesses to read well.
    eng::Color text, outline;
    int outline_width;
};
// The outline is one step wider than the 6 that release titles get, so this pass changes the
// weight as well as the colour.
const TextColours kContrastTitle{{1.0, 0.92, 0.04, 1.0}, {0.0, 0.0, 0.0, 1.0}, 7};
const TextColours kContrastText{{0.0, 0.035, 0.02, 1.0}, {1.0, 1.0, 0.78, 1.0}, 4};

// Matches the word anywhere in the name, whatever its case: "HomeTitle" and "SUBTITLE_2" both
// count. Renaming a label can therefore change its colours and size in the tree passes. The node
// must not be null.
bool name_says_title(const eng::Node* node) { return eng::to_lower(node->get_name()).find("title") != std::string::npos; }

// Sets the three overrides together, so a control never keeps the outline of one look under the
// text colour of another. It does not test the pointer; callers do that first.
void set_text_colours(eng::Control* control, const eng::Color& text, const eng::Color& outline, int outline_width) {
    control->add_theme_color_override("font_color", text);
    control->add_theme_color_override("font_outline_color", outline);
    control->add_theme_constant_override("outline_size", outline_width);
}

}  // namespace

const eng::Color StarlingmoorGameController::QBK_GLOBAL_RELEASE_BLUE_AAA{0.02, 0.46, 0.9, 1.0};
const eng::Color StarlingmoorGameController::QBK_GLOBAL_RELEASE_WHITE_TEXT_AAA{1.0, 1.0, 1.0, 1.0};
// The same near-black as the strong high-contrast text. The release pass gives it to rich text,
// while plain labels get gold.
const eng::Color StarlingmoorGameController::QBK_GLOBAL_RELEASE_TEXT_AAA{0.0, 0.035, 0.02, 1.0};
const eng::Color StarlingmoorGameController::QBK_GLOBAL_RELEASE_OUTLINE_AAA{0.0, 0.05, 0.03, 1.0};

// Builds one box for one button state. Only the pressed state changes the fill here, darkening it
// by 0.18; callers lighten the colour themselves for hover and focus.
eng::Ref<eng::StyleBoxFlat> StarlingmoorGameController::_qbk_global_release_button_style_aaa(
    const eng::Color& base_color, bool pressed) {
    auto style = eng::make_flat_style(pressed ? darkened(base_color, 0.18) : base_color, QBK_GLOBAL_RELEASE_GOLD_AAA, 4, 26);
    style->set_shadow_color(kReleaseShadow);
    style->set_shadow_size(12);
    // Moves the shadow 5 down and not sideways, so the button seems to stand above the panel.
    style->set_shadow_offset({0, 5});
    // The margins add 36 to the width and 28 to the height around the caption, which keeps large
    // outlined letters off the border.
    style->set_content_margin(eng::SIDE_LEFT, 18);
    style->set_content_margin(eng::SIDE_RIGHT, 18);
    style->set_content_margin(eng::SIDE_TOP, 14);
    style->set_content_margin(eng::SIDE_BOTTOM, 14);
    return style;
}

// Gives one button the whole release look. It can run again on the same button: sizes only grow to
// the minimum and the overrides are simply set anew. A null or freed button is skipped.
void StarlingmoorGameController::_qbk_global_release_apply_button_aaa(eng::Button* btn, double min_w, double min_h,
                                                                       int font_size, const eng::Color& fill) {
    if (btn == nullptr || !eng::is_instance_valid(btn)) return;
    const eng::Vector2 current = btn->get_custom_minimum_size();
    // Each axis takes the larger value, so a button already made bigger by its screen stays so:
    // 500 x 90 with a minimum of 300 x 112 becomes 500 x 112.
    btn->set_custom_minimum_size({std::max(current.x, min_w), std::max(current.y, min_h)});
    // These three settings belong together: the caption stays on one line and is neither clipped
    // nor shortened with dots.
    btn->set_clip_text(false);
    btn->set_text_overrun_behavior(eng::OverrunBehavior::NO_TRIMMING);
    btn->set_autowrap_mode(eng::AutowrapMode::OFF);
    btn->add_theme_font_size_override("font_size", font_size);
    btn->add_theme_color_override("font_color", QBK_GLOBAL_RELEASE_WHITE_TEXT_AAA);
    btn->add_theme_color_override("font_hover_color", QBK_GLOBAL_RELEASE_WHITE_TEXT_AAA);
    btn->add_theme_color_override("font_pressed_color", QBK_GLOBAL_RELEASE_GOLD_AAA);
    btn->add_theme_color_override("font_outline_color", QBK_GLOBAL_RELEASE_OUTLINE_AAA);
    btn->add_theme_constant_override("outline_size", 6);
    // All four boxes come from the one fill, so passing another colour recolours every state in
    // step: hover is 0.1 lighter, focus 0.16 lighter and pressed 0.18 darker.
    btn->add_theme_stylebox_override("normal", _qbk_global_release_button_style_aaa(fill));
    btn->add_theme_stylebox_override("hover", _qbk_global_release_button_style_aaa(lightened(fill, 0.1)));
    btn->add_theme_stylebox_override("pressed", _qbk_global_release_button_style_aaa(fill, true));
    btn->add_theme_stylebox_override("focus", _qbk_global_release_button_style_aaa(lightened(fill, 0.16)));
    btn->set_mouse_filter(MOUSE_FILTER_STOP);
    btn->set_focus_mode(FOCUS_NONE);
    // The button acts as soon as it goes down, not on release, so a finger that slides off
    // afterwards has still pressed it.
    btn->set_action_mode(eng::BaseButton::ACTION_MODE_BUTTON_PRESS);
    btn->set_default_cursor_shape(CURSOR_POINTING_HAND);
}

// Titles and plain labels differ in gold tone and outline width, 6 against 5. The font size comes
// from the caller, whichever kind it is.
void StarlingmoorGameController::_qbk_global_release_apply_label_aaa(eng::Label* lbl, int font_size, bool title) {
    if (lbl == nullptr || !eng::is_instance_valid(lbl)) return;
    lbl->add_theme_font_size_override("font_size", font_size);
    if (title) {
        set_text_colours(lbl, QBK_GLOBAL_RELEASE_GOLD_AAA, QBK_GLOBAL_RELEASE_OUTLINE_AAA, 6);
    } else {
        set_text_colours(lbl, kLabelGold, QBK_GLOBAL_RELEASE_OUTLINE_AAA, 5);
    }
    lbl->set_clip_text(false);
    // Long text wraps at words instead of being cut, so a label may grow taller after this call.
    lbl->set_autowrap_mode(eng::AutowrapMode::WORD_SMART);
    lbl->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
}

void StarlingmoorGameController::release_rich_text(eng::RichTextLabel* rich, int normal_font, int bold_font) {
    rich->add_theme_font_size_override("normal_font_size", normal_font);
    rich->add_theme_font_size_override("bold_font_size", bold_font);
    // Fitting to the content and switching off scrolling go together: the control grows to its
    // text, so no line is left out of reach.
    rich->set_fit_content(true);
    rich->set_scroll_active(false);
}

// Compares pointers, not names. The panel must not be null, since a null pointer would equal a hub
// or setup panel that is not built yet.
bool StarlingmoorGameController::is_main_screen(const eng::Control* panel) const {
    if (panel == _qbk_home_hub_panel.get() || panel == _qbk_puzzle_select_panel.get()) return true;
    for (const eng::KeyName& screen : {contract::account_panel, contract::language_panel, contract::lesson_panel}) {
        // These three screens are looked up by property name, so the property is checked for
        // before it is read.
        if (has_property(screen) && get(screen).as<eng::Control>() == panel) return true;
    }
    return false;
}

// The two known titles count whatever their nodes are called; other nodes count only by name. Both
// tree passes ask here, so they agree on what a title is.
bool StarlingmoorGameController::is_release_title(const eng::Node* node) const {
    return node == _qbk_home_hub_title.get() || node == _qbk_puzzle_select_title.get() || name_says_title(node);
}

// Walks the tree from the parent down. Each node takes the first branch that fits its type, and
// its children are visited whichever branch that was, so a label inside a button or a grid is
// styled too.
void StarlingmoorGameController::_qbk_global_release_polish_tree_aaa(eng::Node* node) {
    if (node == nullptr || !eng::is_instance_valid(node)) return;
    if (auto* button = dynamic_cast<eng::Button*>(node)) {
        _qbk_global_release_apply_button_aaa(button, 300, 112, 38);
    } else if (auto* label = dynamic_cast<eng::Label*>(node)) {
        const bool title = is_release_title(label);
        _qbk_global_release_apply_label_aaa(label, title ? 36 : 28, title);
    } else if (auto* rich = dynamic_cast<eng::RichTextLabel*>(node)) {
        release_rich_text(rich, 28, 30);
        rich->add_theme_color_override("default_color", QBK_GLOBAL_RELEASE_TEXT_AAA);
        const eng::Vector2 current = rich->get_custom_minimum_size();
        // Only raises the minimum: 200 x 120 becomes 260 x 120.
        rich->set_custom_minimum_size({std::max(current.x, 260.0), std::max(current.y, 92.0)});
    } else if (auto* box = dynamic_cast<eng::BoxContainer*>(node)) {
        box->add_theme_constant_override("separation", 24);
    } else if (auto* grid = dynamic_cast<eng::GridContainer*>(node)) {
        grid->add_theme_constant_override("h_separation", 28);
        grid->add_theme_constant_override("v_separation", 28);
        // This pass also makes a hidden grid visible, so a screen that wants its grid hidden must
        // hide it after the pass.
        grid->show();
    } else if (auto* panel = dynamic_cast<eng::Control*>(node); panel != nullptr && is_main_screen(panel)) {
        // Only the main screens get the home panel style; other panels keep their own, though
        // their contents are still restyled.
        panel->add_theme_stylebox_override("panel", _qbk_make_home_panel_style_aaa());
    }
    for (eng::Node* child : node->get_children()) _qbk_global_release_polish_tree_aaa(child);
}

// Recolours labels and rich text only; buttons, sizes and spacing stay as they are. The colours
// come from the caller, but the outline widths come from the constants: 7 for titles, 4 for the
// rest.
void StarlingmoorGameController::_qbk_polish_text_contrast_tree_only_aaa(eng::Node* node, const eng::Color& strong_text,
                                                                          const eng::Color& strong_outline,
                                                                          const eng::Color& title_text_color,
                                                                          const eng::Color& title_outline) {
    if (node == nullptr || !eng::is_instance_valid(node)) return;
    if (auto* label = dynamic_cast<eng::Label*>(node)) {
        if (is_release_title(label)) {
            set_text_colours(label, title_text_color, title_outline, kContrastTitle.outline_width);
        } else {
            set_text_colours(label, strong_text, strong_outline, kContrastText.outline_width);
        }
    } else if (auto* rich = dynamic_cast<eng::RichTextLabel*>(node)) {
        // Rich text takes its colour from "default_color" and not "font_color", which is why
        // set_text_colours is not used here.
        rich->add_theme_color_override("default_color", strong_text);
        rich->add_theme_color_override("font_outline_color", strong_outline);
        rich->add_theme_constant_override("outline_size", kContrastText.outline_width);
    }
    for (eng::Node* child : node->get_children()) {
        _qbk_polish_text_contrast_tree_only_aaa(child, strong_text, strong_outline, title_text_color, title_outline);
    }
}

// The titles and the HUD labels are recoloured on every call. The flag adds the walk through the
// hub and setup panels, which costs more as those trees grow.
void StarlingmoorGameController::_qbk_apply_high_contrast_text_surface_polish_aaa(bool with_hub_screens) {
    for (eng::Label* label : {_qbk_home_hub_title.get(), _qbk_puzzle_select_title.get()}) {
        if (label != nullptr) set_text_colours(label, kContrastTitle.text, kContrastTitle.outline, kContrastTitle.outline_width);
    }
    // The list holds pointers to the members, so each one is tested as it stands now and a label
    // not built yet is passed over.
    for (const Ref<eng::Label>* label : {&_qbk_selected_puzzle_mode_label, &_status_label, &_wallet_caption,
                                         &_wallet_value, &_bank_caption, &_bank_value, &_score_caption, &_score_value,
                                         &_progress_caption, &_progress_value}) {
        if (*label) set_text_colours(label->get(), kContrastText.text, kContrastText.outline, kContrastText.outline_width);
    }
    if (!with_hub_screens) return;
    // The guide keeps its white outlined text: near-black text on its navy
    // panel would all but vanish.
    for (eng::Control* panel : {static_cast<eng::Control*>(_qbk_home_hub_panel.get()),
                                static_cast<eng::Control*>(_qbk_puzzle_select_panel.get())}) {
        // A panel that does not exist yet needs no test here, because the walk returns at once on
        // null.
        _qbk_polish_text_contrast_tree_only_aaa(panel, kContrastText.text, kContrastText.outline, kContrastTitle.text,
                                                kContrastTitle.outline);
    }
}

}  // namespace game::hub
