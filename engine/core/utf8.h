// UTF-8 decoding and encoding for the text helpers. Invalid bytes decode as
// U+FFFD one byte at a time, so broken text never stops a loop.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng::utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point starting at text[pos] and moves pos past it.
char32_t next(std::string_view text, std::size_t& pos);

void append(std::string& out, char32_t code_point);

// True when text is well-formed UTF-8 (no overlong forms, no surrogates).
bool is_valid(std::string_view text);

// Text with every invalid byte replaced by U+FFFD.
std::string sanitized(std::string_view text);

// Number of code points.
std::size_t length(std::string_view text);

// Byte offset of the code point at `index` (text.size() when past the end).
std::size_t offset_of(std::string_view text, std::size_t index);

}  // namespace eng::utf8
