// Unicode-aware helpers on UTF-8 text. Positions and lengths count
// characters (code points), not bytes; invalid bytes count as one character
// each and never stop a helper.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/variant.h"

namespace eng {

// Drops blanks, control characters and Unicode spaces (no-break space,
// ideographic space, byte order mark, ...) from the chosen ends.
std::string trim(std::string_view text, bool left = true, bool right = true);

// Full Unicode case mapping, the same for every language ("ß" upper-cases to
// "SS"; Turkish dotted and dotless i follow the default rules).
std::string to_lower(std::string_view text);
std::string to_upper(std::string_view text);

// Letters of any script, and the combining marks that belong to them
// (accents, Indic vowel signs).
bool is_letter_or_mark(char32_t c);
// Blanks, tabs, line breaks and the Unicode spaces.
bool is_space(char32_t c);

// Pieces between delimiters; empty pieces are dropped unless allow_empty.
// max_splits > 0 stops after that many splits (the rest stays whole).
// An empty delimiter splits into single characters.
PackedStringArray split(std::string_view text, std::string_view delimiter, bool allow_empty = true,
                        int max_splits = 0);
std::string join(const std::vector<std::string>& parts, std::string_view separator);
std::string join(const PackedStringArray& parts, std::string_view separator);

// Every occurrence of `what` replaced; an empty `what` changes nothing.
std::string replace(std::string_view text, std::string_view what, std::string_view with);

bool begins_with(std::string_view text, std::string_view prefix);
bool ends_with(std::string_view text, std::string_view suffix);
// Whether every byte is 7-bit ASCII.
bool is_ascii(std::string_view text);
// An empty needle is never found.
bool contains(std::string_view text, std::string_view needle);
// Character index of the first occurrence at or after character `from`; -1 when absent or empty.
std::int64_t find(std::string_view text, std::string_view needle, std::int64_t from = 0);

// `length` characters from character `from` (negative length: to the end).
std::string substr(std::string_view text, std::int64_t from, std::int64_t length = -1);
std::size_t char_count(std::string_view text);

// Title form: split at underscores, blanks and case changes ("iceCream",
// "ice_cream" and "ICE CREAM" all give "Ice Cream"; "HTTPServer" gives
// "Http Server"), each part lower-cased with a capital first letter, parts
// joined by single blanks. "T-shirt" stays "T-shirt".
std::string capitalize(std::string_view text);
// Underscores read as blanks, everything lower-cased, then the first letter
// and every letter after a blank upper-cased ("ice_cream" gives "Ice Cream").
// Blanks are kept as they are.
std::string title_case(std::string_view text);
// Only the first character upper-cased ("zebra finch" gives "Zebra finch").
std::string capitalize_first(std::string_view text);

// Padded with `fill` on the left / right until it is `min_length` characters long.
std::string lpad(std::string_view text, std::size_t min_length, std::string_view fill = " ");
std::string rpad(std::string_view text, std::size_t min_length, std::string_view fill = " ");

// An optional sign and at least one digit, nothing else.
bool is_valid_int(std::string_view text);
// An optional sign, digits with an optional fraction (".5" and "5." too) and
// an optional exponent; no blanks, no "inf" or "nan".
bool is_valid_float(std::string_view text);

}  // namespace eng
