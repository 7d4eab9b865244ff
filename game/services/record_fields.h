// Reading records by lists of keys: the first present of several keys is the
// value of the first key the dictionary holds, even when that value is empty.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/core/variant.h"
#include "engine/scene/member_name.h"

namespace game::services {

inline eng::Variant first_present(const eng::Dictionary& record, std::initializer_list<eng::KeyName> keys,
                                  const eng::Variant& fallback = eng::Variant()) {
    for (eng::KeyName key : keys) {
        if (const eng::Variant* value = record.find(key.text)) return *value;
    }
    return fallback;
}

// A value as text: strings as they are, anything else in its text form.
inline std::string text_of(const eng::Variant& value) {
    return value.is_string() ? value.as_string() : value.to_string();
}

inline bool holds_any(const eng::Dictionary& record, std::initializer_list<eng::KeyName> keys) {
    for (eng::KeyName key : keys) {
        if (record.has(key.text)) return true;
    }
    return false;
}

}  // namespace game::services
