#include "game/account/account_form_layout.h"

#include <algorithm>
#include <vector>

namespace game::account {

namespace {
constexpr double kOneColumnWidth = 520.0;
constexpr double kFormMaxWidth = 1100.0;  // wider rows only stretch the inputs
}  // namespace

void polish_account_typography(AccountForm& form) {
    for (const WidgetRef<eng::Label>& caption : form.captions) {
        if (!caption) continue;
        caption->set_custom_minimum_size({260, 58});
        set_font_size(caption.get(), 30);
    }
    for (int row = 0; row < AccountForm::row_count; ++row) {
        eng::Control* control = form.control_at(row);
        if (control == nullptr) continue;
        const bool drop_down = form.input_at(row) == nullptr;
        control->set_custom_minimum_size({0, drop_down ? 68.0 : 64.0});
        set_font_size(control, 28);
    }
    if (form.country_select) form.country_select->set_custom_minimum_size({0, 72});
    set_font_size(form.save_button.get(), 34);
    set_font_size(form.close_button.get(), 34);
}

// The screen takes its own box again (the layout pass sizes the side screens
// for other uses), starts below HOME and ends above BACK HOME. The rows share the height there
// is, so every field shows without scrolling on a desktop; on a phone the
// captions stand above their controls and the form scrolls.
void fit_account_form(AccountForm& form, const eng::Control* top_home, const eng::Control* back_home) {
    if (!form.panel) return;
    place_on_screen(form.panel.get(), kAccountBox);
    keep_below(form.panel.get(), top_home);
    keep_above(form.panel.get(), back_home);
    const eng::Vector2 box = form.panel->get_size();
    const bool compact = is_compact(form.panel.get());
    const bool one_column = box.x < kOneColumnWidth;
    const double margin = compact ? 12 : 20, gap = compact ? 8 : 12, title_size = compact ? 34 : 50;
    // Height left for the nine rows: the box less the title, the button row and the gaps.
    const double rows_height = box.y - 2 * margin - title_size * 1.4 - 76 - 3 * gap - 8 * gap;
    const double row = std::clamp(rows_height / (one_column ? 18 : 9.6), compact ? 40.0 : 44.0, 68.0);
    const int font = int(std::clamp(row * 0.42, 18.0, 28.0));
    if (form.grid) {
        form.grid->set_columns(one_column ? 1 : 2);
        form.grid->add_theme_constant_override("v_separation", int(gap));
        form.grid->add_theme_constant_override("h_separation", compact ? 16 : 32);
    }
    if (form.scroll) form.scroll->set_custom_minimum_size({std::min(kFormMaxWidth, box.x - 2 * margin - 8), 0});
    if (form.column) {
        form.column->add_theme_constant_override("separation", int(gap));
        form.column->set_offsets_preset(eng::Control::PRESET_FULL_RECT, eng::Control::PRESET_MODE_MINSIZE,
                                         int(margin));
    }
    std::vector<eng::Label*> captions{form.login_code_caption.get()};
    for (const WidgetRef<eng::Label>& caption : form.captions) captions.push_back(caption.get());
    for (eng::Label* caption : captions) {
        if (caption == nullptr) continue;
        caption->set_custom_minimum_size(one_column ? eng::Vector2{0, row * 0.6}
                                                    : eng::Vector2{compact ? 170.0 : 260.0, row});
        set_font_size(caption, font);
    }
    if (form.login_code_input) {
        form.login_code_input->set_custom_minimum_size({0, row});
        set_font_size(form.login_code_input.get(), font);
    }
    for (int row_index = 0; row_index < AccountForm::row_count; ++row_index) {
        eng::Control* control = form.control_at(row_index);
        if (control == nullptr) continue;
        control->set_custom_minimum_size({0, row});
        set_font_size(control, font);
        // The touch pass takes keyboard focus from every button; the drop-downs
        // of a form keep it, so the form works from the keyboard alone.
        control->set_focus_mode(eng::Control::FOCUS_ALL);
    }
    set_font_size(form.title.get(), int(title_size));
    set_font_size(form.problem_label.get(), compact ? 18 : 24);
    fit_screen_buttons({form.save_button.get(), form.login_button.get(), form.close_button.get()},
                       compact ? eng::Vector2{104, 76} : eng::Vector2{220, 76}, compact ? 22 : 34);
}

}  // namespace game::account
