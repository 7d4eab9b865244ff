// Reading a record by the first of several keys it holds, as the board reads
// the generated puzzle payload.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "engine/core/variant.h"
#include "engine/scene/member_name.h"

namespace game::board {

// The value of the first key of the list that the record holds at all, even when empty.
inline std::optional<eng::Variant> first_present(const eng::Dictionary& record,
                                                 std::initializer_list<eng::KeyName> keys) {
    for (const eng::KeyName name : keys) {
        if (const eng::Variant* value = record.find(name)) return *value;
    }
    return std::nullopt;
}

// A value as text; nothing for nil.
inline std::string text_of(const eng::Variant& value) {
    if (value.is_string()) return value.as_string();
    return value.is_nil() ? std::string() : value.to_string();
}

// The first present value as text; empty when none is present.
inline std::string first_text(const eng::Dictionary& record, std::initializer_list<eng::KeyName> keys) {
    const auto value = first_present(record, keys);
    return value ? text_of(*value) : std::string();
}

}  // namespace game::board
