// The value notation of ConfigFile: one value on one line, typed so that it
// reads back as the same kind with the same content.
//   null  true  false  42  -7  2.0  0.1  1e+300  inf  -inf  nan
//   "text with \"escapes\"\n"   (invalid UTF-8 bytes are kept as \xHH)
//   [1, "two", [3.5]]   {"key": 1, "nested": {"k": [true]}}
//   Vector2(640.0, 480.0)  Vector2i(3, 4)  Rect2(0.0, 0.0, 10.0, 20.0)
//   Color(1.0, 0.5, 0.0, 1.0)  NodePath("Root/Board")  PackedStringArray("a", "b")
// Objects cannot be stored and are written as null.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/variant.h"

namespace eng {

constexpr int kConfigMaxDepth = 128;

std::string value_to_config_text(const Variant& value);

struct ConfigValueRead {
    bool ok = false;
    Variant value;
    std::string error;  // what was wrong and at which character, when not ok
};
// The whole text must be one value (blanks around it are fine).
ConfigValueRead config_text_to_value(std::string_view text);

}  // namespace eng
