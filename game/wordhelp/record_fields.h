// Reading the text fields of a word or sentence record: a present key wins
// even when its text is empty, values of other types are read as text.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/variant.h"

namespace game::wordhelp {

// The value of the key as text, or nothing when the key is absent.
std::optional<std::string> field_text(const eng::Dictionary& record, std::string_view key);
// The first present key's text, trimmed; `fallback` when none is present.
std::string first_present_text(const eng::Dictionary& record, std::initializer_list<std::string_view> keys,
                               std::string_view fallback = {});

}  // namespace game::wordhelp
