// Text forms of values: what printing a value shows.
#pragma once

#include <string>

#include "engine/core/variant.h"

namespace eng {

// The printed form of any value:
//   nil "<null>", bools "true"/"false", ints in decimal;
//   reals with up to 14 decimals, trailing zeros dropped, whole ones as "2.0";
//   vectors "(640, 480)" and "(0.5, 1.25)" (up to 6 decimals, no ".0");
//   Rect2 "[P: (0, 0), S: (10, 20)]"; colours "(1, 0.5, 0, 1)" (4 decimals);
//   node paths and strings as they stand at the top level, quoted and
//   escaped inside containers: ["a", 1], { "k": "v" }, {} when empty;
//   objects "<Object#12>", freed weak ones read as nil.
// Containers nested deeper than 128 levels (or holding themselves) print
// as "[...]" / "{...}".
std::string variant_to_text(const Variant& value);

// A real number as text: shortest form that reads back, whole values get ".0";
// "nan", "inf", "-inf" for non-finite values.
std::string real_to_text(double value);

// A real number as printed for people: rounded to `decimals` places (fewer
// for large magnitudes), trailing zeros dropped; whole values give the
// integer, followed by ".0" when `whole_suffix` is set.
std::string real_to_display_text(double value, int decimals, bool whole_suffix);

// `text` in double quotes with \" \\ and control characters escaped.
std::string quoted_text(const std::string& text);

}  // namespace eng
