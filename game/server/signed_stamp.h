// The stamp of a signed answer: whole seconds since 1970, sent as text or as
// a number. A stamp that no counter can hold is no stamp, and its distance
// from the clock is reckoned without overflowing.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/string_utils.h"
#include "engine/core/variant.h"

namespace game::server {

// The stamp's seconds; nothing for a real, a text that is not a whole
// number, or a number past the 64-bit range.
inline std::optional<std::int64_t> signed_stamp_seconds(const eng::Variant& stamp) {
    if (stamp.is_int()) return stamp.to_int();
    if (!stamp.is_string()) return std::nullopt;
    std::string text = eng::trim(stamp.as_string());
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.erase(0, 1);
    std::int64_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return seconds;
}

// True when the stamp lies no more than `skew` seconds from `now`.
inline bool stamp_within(std::int64_t stamp, std::int64_t now, std::int64_t skew) {
    std::int64_t distance = 0;
    if (__builtin_sub_overflow(stamp, now, &distance) || distance == INT64_MIN) return false;
    return (distance < 0 ? -distance : distance) <= skew;
}

}  // namespace game::server
