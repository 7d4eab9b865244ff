/*
 * Reads record fields as text; first_present_text asks field_text for each key in turn and stops
 * at the first one present.
 */
#include "game/wordhelp/record_fields.h"

#include "engine/core/string_utils.h"
#include "engine/core/variant_text.h"

namespace game::wordhelp {

std::optional<std::string> field_text(const eng::Dictionary& record, std::string_view key) {
    const eng::Variant* value = record.find(key);
    if (value == nullptr) return std::nullopt;
    if (value->is_string()) return value->as_string();
    // A nil value counts as present but empty, so it ends the search in first_present_text instead
    // of giving way to the next key.
    if (value->is_nil()) return std::string();
    return eng::variant_to_text(*value);
}

std::string first_present_text(const eng::Dictionary& record, std::initializer_list<std::string_view> keys,
                               std::string_view fallback) {
    for (std::string_view key : keys) {
        if (auto text = field_text(record, key)) return eng::trim(*text);
    }
    return eng::trim(fallback);
}

}  // namespace game::wordhelp
