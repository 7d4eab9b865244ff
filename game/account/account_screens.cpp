#include "game/account/account_screens.h"

#include "game/hub/starlingmoor_game_controller.h"

namespace game::account {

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
