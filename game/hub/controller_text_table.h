// The controller's built-in interface texts: one row per key, with the
// English text and its text in Persian, French, Spanish, German, Turkish and
// Arabic (an empty text falls back to English).
#pragma once

#include <string_view>
#include <vector>

namespace game::hub {

struct ControllerText {
    std::string_view key;
    std::string_view en, fa, fr, es, de, tr, ar;
};

const std::vector<ControllerText>& controller_texts();
// The built-in text of a key in a base language ("en", "fa", ...); empty when
// the table has none for that language or key.
std::string_view builtin_controller_text(std::string_view key, std::string_view base_language);
bool has_builtin_language(std::string_view base_language);

}  // namespace game::hub
