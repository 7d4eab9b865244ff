// How the account form sits on the screen: its box, the large-type pass and
// the fit of rows and type to the box there is (a phone, a desktop).
#pragma once

#include "engine/ui/control.h"
#include "game/account/account_screens.h"
#include "game/account/screen_kit.h"

namespace game::account {

inline constexpr ScreenBox kAccountBox{0.025, 0.085, 0.975, 0.965};

// Captions 260 x 58 at size 30, inputs 64 high and drop-downs 68 at size 28,
// SAVE and CLOSE at size 34.
void polish_account_typography(AccountForm& form);
// Puts the form back over its box, below `top_home` and above `back_home`, and sizes its rows and type.
void fit_account_form(AccountForm& form, const eng::Control* top_home, const eng::Control* back_home);

}  // namespace game::account
