// Small builders of the legacy game's screen: its buttons, the language
// list's look, status cards and a picture loader that never fails.
#pragma once

#include <string>

#include "engine/render/style_box_flat.h"
#include "engine/render/texture.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/option_button.h"

namespace game::legacy {

// A caption with a minimum size; no keyboard focus; stops the mouse.
eng::Button* make_legacy_button(const std::string& text, eng::Vector2 minimum_size);
void style_language_list(eng::OptionButton& list);
// Adds a titled card to the column and gives its value label.
eng::Label* add_status_card(eng::VBoxContainer& column, const std::string& title, const std::string& value);

// The packaged picture, else an 8 x 8 dark grey one.
eng::Ref<eng::Texture2D> safe_load_texture(const std::string& path);

}  // namespace game::legacy
