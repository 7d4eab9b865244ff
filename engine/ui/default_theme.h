// The built-in look of the controls: colours, constants, font sizes and
// style boxes by control kind and item name ("Button" / "font_hover_color").
// Controls fall back to it when they carry no override of their own; a kind
// without an entry asks its base kind (a game subclass of Button looks like
// a Button).
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/math_types.h"
#include "engine/render/style_box.h"

namespace eng::default_theme {

std::optional<Color> color(std::string_view type, std::string_view name);
std::optional<int> constant(std::string_view type, std::string_view name);
std::optional<int> font_size(std::string_view type, std::string_view name);
// Shared boxes: treat them as read-only (override with a new box instead).
Ref<StyleBox> stylebox(std::string_view type, std::string_view name);

}  // namespace eng::default_theme
