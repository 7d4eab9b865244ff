// JSON text to Variant and back.
//
// Parsing keeps object member order and tells whole numbers (int) from reals
// (float: anything with a fraction or exponent, and whole numbers beyond
// 64 bits). A repeated key keeps its first position and its last value.
// Bad input never crashes and never gives half a value: the result is either
// the whole value or an error with a line and a message.
//
// Writing: nil null, bools, ints in decimal, reals in the shortest form that
// reads back (whole ones as "2.0", so they stay reals); non-finite reals
// (nan, inf) are written as null. Strings are UTF-8 with JSON escapes; invalid
// bytes become U+FFFD. Arrays and string lists become arrays, dictionaries
// objects. Values JSON has no type for (vectors, rectangles, colours, node
// paths, objects) are written as their text form, a JSON string such as
// "(640, 480)"; a freed object is null. Containers nested deeper than
// kJsonMaxDepth are written as null.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/variant.h"

namespace eng {

constexpr std::size_t kJsonDefaultMaxBytes = std::size_t(64) << 20;  // 64 MiB
constexpr int kJsonMaxDepth = 512;

struct JsonParseResult {
    bool ok = false;
    Variant value;      // nil unless ok
    int error_line = 0;  // 1-based line of the fault; 0 when it is not about a place (too large)
    std::string error_message;
};

// Texts longer than max_bytes are refused without being read.
JsonParseResult json_parse(std::string_view text, std::size_t max_bytes = kJsonDefaultMaxBytes);

enum class JsonStyle {
    Compact,     // no blanks or line breaks, members in insertion order
    Tabs,        // one tab per level, "key": value, members in insertion order
    Sorted,      // compact, members of every object in ascending code-point order (the signing form)
    SortedTabs,  // tab-indented with sorted members
};

std::string json_stringify(const Variant& value, JsonStyle style = JsonStyle::Compact);

}  // namespace eng
