// Pieces both account-side full screens are made of: the dark panel at the
// controller's full-screen order, text inputs and drop-downs in large type,
// the right-to-left switch and the shared keyboard moves.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/option_button.h"
#include "engine/ui/panel.h"

namespace eng {
class InputEvent;
}

namespace game::account {

inline constexpr int kFullScreenOrder = 1700;
// A panel smaller than this (a phone, or the box the layout pass gives the
// screens on a small window) takes smaller type and tighter rows.
inline constexpr double kCompactWidth = 720.0, kCompactHeight = 760.0;

struct ScreenBox {
    double left, top, right, bottom;  // fractions of the screen
};

// A hidden dark, bordered, rounded panel over the given part of the screen.
eng::Panel* make_full_screen_panel(const std::string& name, const ScreenBox& box);
// Puts the panel back over its part of the screen (the layout pass may have moved it).
void place_on_screen(eng::Control* panel, const ScreenBox& box);
// The screen's column of rows, inside the panel's edges.
eng::VBoxContainer* add_screen_column(eng::Panel* panel, int separation);
// The gold, centred title of a screen.
eng::Label* make_screen_title(const std::string& text);
// The centred row that holds SAVE and CLOSE.
eng::HBoxContainer* make_button_row();
eng::LineEdit* make_text_input(const std::string& placeholder, int max_length);
eng::OptionButton* make_drop_down();
void set_font_size(eng::Control* control, int size);
// Gives each button (null ones are skipped) the size, and the largest font up
// to `font` at which every caption fits it: a longer word in another language
// takes smaller type rather than widening the row past the screen.
void fit_screen_buttons(const std::vector<eng::Button*>& buttons, eng::Vector2 size, int font);
// Right to left for Persian, Arabic, Urdu and Hebrew, else left to right;
// the inputs for words (not e-mail, phone or dates) start at the reading side.
void apply_reading_direction(eng::Control* panel, const std::string& locale_code,
                             const std::vector<eng::LineEdit*>& word_inputs = {});
bool is_compact(const eng::Control* panel);
// Ends the panel's bottom edge above a shown control at the bottom of the
// screen (the BACK HOME button), so that neither covers the other.
void keep_above(eng::Control* panel, const eng::Control* bottom_control);
// Starts the panel's top edge below a shown control at the top of the screen
// (the HOME button), so that neither covers the other.
void keep_below(eng::Control* panel, const eng::Control* top_control);

// The key a press means in a form, or none for anything else.
enum class FormKey { none, next, previous, submit, cancel, up, down };
FormKey form_key_of(const eng::InputEvent& event);
// Hands each input event of the control, with the control, to the handler
// while the owner lives.
void listen_for_keys(eng::Object& owner, eng::Control* control,
                     std::function<void(eng::InputEvent&, eng::Control*)> handler);
// Moves the focus to the next (or previous) control of the list that is
// shown, after the one that has it.
void move_focus(const std::vector<eng::Control*>& order, eng::Control* from, bool forward);

}  // namespace game::account
