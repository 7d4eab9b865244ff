// The language and country screen ("LANGUAGE / COUNTRY"): the country list
// with its search, the chosen country's flag, SAVE (the country's locale
// becomes the game's) and CLOSE.
#pragma once

#include <string>

#include "engine/scene/class_info.h"

namespace game::hub {
class StarlingmoorGameController;
}

namespace game::account {

// Re-labels the screen in the controller's locale and shows the selected
// country's flag (the server's picture, else the packaged one).
void refresh_language_screen(hub::StarlingmoorGameController& controller);

void bind_language_screen(eng::ClassInfo& c);

}  // namespace game::account
