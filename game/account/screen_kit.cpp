/*
 * Builds the panels, rows and inputs of the account screens, then fits them to the window, the
 * language and the keyboard. The make_ functions return widgets without a parent, so the caller
 * has to put them into the tree; add_screen_column attaches its column itself. Placement has an
 * order: place_on_screen resets all four edges, and keep_above and keep_below then push one edge
 * inwards, so placing again undoes their work. For the keyboard, listen_for_keys delivers a
 * control's events, form_key_of turns an event into a form move, and move_focus carries out a step
 * forward or back.
 */
#include "game/account/screen_kit.h"

#include <algorithm>

#include "engine/input/key_events.h"
#include "engine/render/style_box_flat.h"
#include "engine/scene/engine_signals.h"
#include "game/hub/control_layout.h"
#include "game/i18n/locale_code.h"

namespace game::account {

eng::Panel* make_full_screen_panel(const std::string& name, const ScreenBox& box) {
    auto* panel = new eng::Panel();
    panel->set_name(name);
    panel->hide();
    place_on_screen(panel, box);
    panel->set_z_index(kFullScreenOrder);
    panel->set_mouse_filter(eng::Control::MOUSE_FILTER_STOP);
    auto style = eng::make_ref<eng::StyleBoxFlat>();
    style->set_bg_color({0.07, 0.09, 0.2, 1.0});
    style->set_border_color({1.0, 0.84, 0.3, 1.0});
    style->set_border_width_all(4);
    style->set_corner_radius_all(28);
    style->set_shadow_color({0, 0, 0, 0.5});
    style->set_shadow_size(12);
    panel->add_theme_stylebox_override("panel", style);
    return panel;
}

void place_on_screen(eng::Control* panel, const ScreenBox& box) {
    if (panel == nullptr) return;
    const std::pair<eng::Side, double> anchors[] = {
        {eng::SIDE_LEFT, box.left},
        {eng::SIDE_TOP, box.top},
        {eng::SIDE_RIGHT, box.right},
        {eng::SIDE_BOTTOM, box.bottom}};
    for (const auto& [side, anchor] : anchors) {
        panel->set_anchor(side, anchor, true);
        // The zero offset puts the edge exactly on its fraction: left 0.1 of a parent 1000 wide
        // gives 100. It also clears whatever keep_above or keep_below added earlier.
        panel->set_offset(side, 0.0);
    }
}

eng::VBoxContainer* add_screen_column(eng::Panel* panel, int separation) {
    auto* column = new eng::VBoxContainer();
    column->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT, eng::Control::PRESET_MODE_MINSIZE, 24);
    column->add_theme_constant_override("separation", separation);
    // From here the panel owns the column and frees it with its other children; the panel must not
    // be null.
    panel->add_child(column);
    return column;
}

eng::Label* make_screen_title(const std::string& text) {
    auto* title = new eng::Label(text);
    title->set_horizontal_alignment(eng::Control::HORIZONTAL_ALIGNMENT_CENTER);
    title->set_autowrap_mode(eng::AutowrapMode::WORD);
    title->add_theme_color_override("font_color", {1.0, 0.86, 0.26, 1.0});
    return title;
}

eng::HBoxContainer* make_button_row() {
    auto* row = new eng::HBoxContainer();
    row->set_alignment(eng::BoxContainer::ALIGNMENT_CENTER);
    row->add_theme_constant_override("separation", 12);
    return row;
}

eng::LineEdit* make_text_input(const std::string& placeholder, int max_length) {
    auto* input = new eng::LineEdit();
    input->set_placeholder(placeholder);
    input->set_max_length(max_length);
    input->set_h_size_flags(eng::Control::SIZE_EXPAND_FILL);
    input->set_focus_mode(eng::Control::FOCUS_ALL);
    input->set_clear_button_enabled(true);
    return input;
}

eng::OptionButton* make_drop_down() {
    auto* list = new eng::OptionButton();
    list->set_h_size_flags(eng::Control::SIZE_EXPAND_FILL);
    list->set_focus_mode(eng::Control::FOCUS_ALL);
    // Clipping cuts a long choice short instead of letting it widen the drop-down.
    list->set_clip_text(true);
    return list;
}

void set_font_size(eng::Control* control, int size) {
    if (control != nullptr) control->add_theme_font_size_override("font_size", size);
}

void fit_screen_buttons(const std::vector<eng::Button*>& buttons, eng::Vector2 size, int font) {
    constexpr int kSmallestFont = 14;
    std::vector<eng::Button*> shown;
    for (eng::Button* button : buttons) {
        if (button == nullptr) continue;
        button->set_custom_minimum_size(size);
        shown.push_back(button);
    }
    // Only the non-null buttons are measured, and together, so they share one font between 14 and
    // the wanted size.
    hub::fit_button_font(shown, size, font, kSmallestFont);
}

void apply_reading_direction(eng::Control* panel, const std::string& locale_code,
                             const std::vector<eng::LineEdit*>& word_inputs) {
    if (panel == nullptr) return;
    const std::string language = i18n::locale_language(i18n::normalize_locale(locale_code));
    const bool right_to_left = i18n::is_rtl_language(language);
    panel->set_layout_direction(right_to_left ? eng::Control::LAYOUT_DIRECTION_RTL
                                              : eng::Control::LAYOUT_DIRECTION_LTR);
    for (eng::LineEdit* input : word_inputs) {
        if (input == nullptr) continue;
        input->set_horizontal_alignment(right_to_left ? eng::Control::HORIZONTAL_ALIGNMENT_RIGHT
                                                      : eng::Control::HORIZONTAL_ALIGNMENT_LEFT);
        input->set_clear_button_enabled(!right_to_left);  // it stands at the right, where such text starts
    }
}

// One short side is enough: 1200 by 700 is compact, while exactly 720 by 760 is not. A panel whose
// size is still zero counts as compact, a null one does not.
bool is_compact(const eng::Control* panel) {
    return panel != nullptr && (panel->get_size().x < kCompactWidth || panel->get_size().y < kCompactHeight);
}

void keep_above(eng::Control* panel, const eng::Control* bottom_control) {
    if (panel == nullptr || bottom_control == nullptr || !bottom_control->is_visible_in_tree()) return;
    constexpr double kGap = 8.0;
    const eng::Rect2 box = panel->get_global_rect();
    // A panel ending at 1000 over a control starting at 950 overlaps by 1000 - (950 - 8) = 58, so
    // its bottom offset drops by 58.
    const double overlap = box.position.y + box.size.y - (bottom_control->get_global_rect().position.y - kGap);
    // The shift adds to the present offset and only ever shrinks the panel. Once the gap is
    // reached a further call changes nothing, and the edge does not return by itself when the
    // control hides.
    if (overlap > 0) panel->set_offset(eng::SIDE_BOTTOM, panel->get_offset(eng::SIDE_BOTTOM) - overlap);
}

void keep_below(eng::Control* panel, const eng::Control* top_control) {
    if (panel == nullptr || top_control == nullptr || !top_control->is_visible_in_tree()) return;
    constexpr double kGap = 8.0;
    const eng::Rect2 top = top_control->get_global_rect();
    // With the control ending at 80 and the panel starting at 50, this gives 80 + 8 - 50 = 38.
    // Only the top edge moves, so the panel loses that height.
    const double overlap = top.position.y + top.size.y + kGap - panel->get_global_rect().position.y;
    if (overlap > 0) panel->set_offset(eng::SIDE_TOP, panel->get_offset(eng::SIDE_TOP) + overlap);
}

FormKey form_key_of(const eng::InputEvent& event) {
    const auto* key = dynamic_cast<const eng::InputEventKey*>(&event);
    // Releases are dropped here, so one keystroke does not move the form twice.
    if (key == nullptr || !key->pressed) return FormKey::none;
    switch (key->keycode) {
        // Shift+Tab can arrive as Tab with the modifier or as a Backtab key; both step back.
        case eng::Key::Tab: return key->modifiers.shift ? FormKey::previous : FormKey::next;
        case eng::Key::Backtab: return FormKey::previous;
        case eng::Key::Enter:
        // Plain Enter only moves on to the next field; submitting takes Ctrl as well.
        case eng::Key::KpEnter: return key->modifiers.ctrl ? FormKey::submit : FormKey::next;
        case eng::Key::Escape: return FormKey::cancel;
        case eng::Key::Up: return FormKey::up;
        case eng::Key::Down: return FormKey::down;
        default: return FormKey::none;
    }
}

void listen_for_keys(eng::Object& owner, eng::Control* control,
                     std::function<void(eng::InputEvent&, eng::Control*)> handler) {
    // The closure holds the control weakly, since a strong hold or bare pointer would tie it to
    // the control's lifetime; an event that finds the control gone is ignored. The control must
    // not be null when connecting.
    control->connect(eng::signals::gui_input,
                     eng::Callable::from(&owner, [handler = std::move(handler), target = eng::WeakRef<eng::Control>(
                                                                                    control)](
                                                     const eng::Ref<eng::InputEvent>& event) {
                         if (event && target) handler(*event, target.get());
                     }));
}

void move_focus(const std::vector<eng::Control*>& order, eng::Control* from, bool forward) {
    const int count = int(order.size());
    if (count == 0) return;
    // Stays -1 when the focused control is not in the list. If it is listed twice, the last place
    // counts.
    int at = -1;
    for (int i = 0; i < count; ++i) {
        if (order[std::size_t(i)] == from) at = i;
    }
    // Runs up to a full round, so the last candidate is the starting control itself; with nothing
    // shown the focus stays where it is.
    for (int step = 1; step <= count; ++step) {
        // Without a starting place, forward begins at index 0 and backward at the last one. Adding
        // twice the count keeps the left side of % from going negative: with 4 controls, one step
        // back from 0 is (0 - 1 + 8) % 4 = 3.
        const int next = ((at < 0 ? (forward ? -1 : 0) : at) + (forward ? step : -step) + count * 2) % count;
        eng::Control* candidate = order[std::size_t(next)];
        if (candidate != nullptr && candidate->is_visible_in_tree()) {
            candidate->grab_focus();
            return;
        }
    }
}

}  // namespace game::account
