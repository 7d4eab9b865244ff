// The account screen ("MY ACCOUNT"): the profile form with its country
// search, SAVE (check, keep locally, register with the server) and CLOSE,
// mouse and keyboard alike; the form is filled from every profile load.
#pragma once

#include <optional>

#include "engine/core/variant.h"
#include "engine/scene/class_info.h"
#include "game/account/profile_store.h"

namespace game::hub {
class StarlingmoorGameController;
}

namespace game::account {

// The registration record of the form, once the form is built.
std::optional<eng::Dictionary> account_form_record(hub::StarlingmoorGameController& controller);
// Puts the saved profile's fields into the form, when the form exists, so the
// form keeps mirroring the profile after a save of a record from elsewhere.
void refill_account_form(hub::StarlingmoorGameController& controller);
// Puts the loaded profile into the form and selects its country, when the form exists.
void fill_account_form(hub::StarlingmoorGameController& controller, const LoadedAccountFields& fields);
// The e-mail field shows the e-mail of a login restore, when the form exists.
void show_login_email(hub::StarlingmoorGameController& controller, const std::string& email);
// Shows (or, once the login is done, hides and clears) the login code row.
void show_login_code_row(hub::StarlingmoorGameController& controller, bool shown);

void bind_account_screen(eng::ClassInfo& c);

}  // namespace game::account
