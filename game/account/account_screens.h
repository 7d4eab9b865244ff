// The account and language screens the controller builds in code: their
// widgets, kept in a plain child node of the controller so that the
// controller's own members stay those of the hub.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/class_info.h"
#include "engine/scene/node.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/option_button.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"

namespace game::hub {
class StarlingmoorGameController;
}

namespace game::account {

template <class T>
using WidgetRef = eng::WeakRef<T>;

// The account form ("MY ACCOUNT"): one row per field, caption beside its control.
struct AccountForm {
    enum Row : int { first_name, last_name, email, phone, gender, birth_date, country_search, country, age, row_count };
    WidgetRef<eng::Panel> panel;
    WidgetRef<eng::VBoxContainer> column;
    WidgetRef<eng::Label> title;
    WidgetRef<eng::ScrollContainer> scroll;
    WidgetRef<eng::GridContainer> grid;
    std::array<WidgetRef<eng::Label>, row_count> captions;
    WidgetRef<eng::LineEdit> first_name_input, last_name_input, email_input, phone_input, birth_date_input,
        country_search_input;
    WidgetRef<eng::OptionButton> gender_select, country_select, age_input;
    // Logging in on another device: LOG IN asks the server to send a one-time
    // code to the e-mail; the code row shows until the code is confirmed.
    WidgetRef<eng::Label> login_code_caption;
    WidgetRef<eng::LineEdit> login_code_input;
    WidgetRef<eng::HBoxContainer> button_row;
    WidgetRef<eng::Button> save_button, login_button, close_button;
    WidgetRef<eng::Label> problem_label;  // what SAVE found wrong with the form, else hidden
    std::vector<int> filtered_indexes;
    std::string chosen_country;  // the form's country, the game's once SAVE keeps it

    // The text input of a row, or nullptr for a drop-down row.
    eng::LineEdit* input_at(int row) const;
    // The control of a row, input or drop-down.
    eng::Control* control_at(int row) const;
};

// The language and country screen ("LANGUAGE / COUNTRY").
struct LanguageScreen {
    WidgetRef<eng::Panel> panel;
    WidgetRef<eng::VBoxContainer> column;
    WidgetRef<eng::Label> title;
    WidgetRef<eng::LineEdit> search_input;
    WidgetRef<eng::OptionButton> country_select;
    WidgetRef<eng::TextureRect> flag_preview;
    WidgetRef<eng::Label> flag_code_label, tip_label;
    WidgetRef<eng::HBoxContainer> flag_row, button_row;
    WidgetRef<eng::Button> save_button, close_button;
    std::vector<int> filtered_indexes;
    std::string chosen_country;  // shown with its flag; the game's country only once SAVE keeps it
};

class AccountScreens : public eng::Node {
    ENG_CLASS(AccountScreens, eng::Node)

public:
    static constexpr std::string_view kNodeName = "QbkAccountScreens";
    // The controller's screens node, or nullptr before the first screen is built.
    static AccountScreens* find(const hub::StarlingmoorGameController& controller);
    // The controller's screens node, added as its child on first use.
    static AccountScreens& of(hub::StarlingmoorGameController& controller);

    AccountForm account;
    LanguageScreen language;
    std::string flag_base_url;  // empty: the game server's flag folder

    AccountScreens();
};

}  // namespace game::account
