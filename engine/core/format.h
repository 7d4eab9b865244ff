// printf-style formatting over Variant arguments, as the game's texts use it:
// "%s is for %s.", "%04d-%02d-%02d", "%.2f", "%d%%".
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/variant.h"

namespace eng {

// Directives: %[flags][width][.precision]conversion
//   flags: '-' left-justify, '0' zero-pad numbers, '+' always a sign, ' ' blank for a sign
//   width and precision: digits, or '*' taking the next argument
//   conversions: s (the value's text form), d/i (whole number; reals cut toward
//   zero), f (real, 6 decimals by default), x/X/o (whole number in hex/octal),
//   c (a code point, or the first character of a text), %% (a percent sign).
// Widths count characters, not bytes. Values are converted as Variant does
// (text "12" gives 12 for %d). A directive without an argument, or with an
// unknown conversion, stays in the output as written; extra arguments are
// ignored. Never fails.
std::string format(std::string_view fmt, const VariantList& args);

template <class... Args>
    requires(std::is_constructible_v<Variant, Args> && ...)
std::string format(std::string_view fmt, Args&&... args) {
    return format(fmt, VariantList{Variant(std::forward<Args>(args))...});
}

}  // namespace eng
