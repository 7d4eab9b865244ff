#include "game/account/account_screens.h"

#include "game/hub/starlingmoor_game_controller.h"

namespace game::account {

eng::LineEdit* AccountForm::input_at(int row) const {
    switch (row) {
        case AccountForm::first_name: return first_name_input.get();
        case AccountForm::last_name: return last_name_input.get();
        case AccountForm::email: return email_input.get();
        case AccountForm::phone: return phone_input.get();
        case AccountForm::birth_date: return birth_date_input.get();
        case AccountForm::country_search: return country_search_input.get();
        default: return nullptr;
    }
}

eng::Control* AccountForm::control_at(int row) const {
    switch (row) {
        case AccountForm::gender: return gender_select.get();
        case AccountForm::country: return country_select.get();
        case AccountForm::age: return age_input.get();
        default: return input_at(row);
    }
}

AccountScreens::AccountScreens() { set_name(std::string(kNodeName)); }

AccountScreens* AccountScreens::find(const hub::StarlingmoorGameController& controller) {
    return dynamic_cast<AccountScreens*>(controller.get_node_or_null(std::string(kNodeName)));
}

AccountScreens& AccountScreens::of(hub::StarlingmoorGameController& controller) {
    if (AccountScreens* existing = find(controller)) return *existing;
    auto* made = new AccountScreens();
    controller.add_child(made);
    return *made;
}

}  // namespace game::account
