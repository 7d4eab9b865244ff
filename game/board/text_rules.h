// Small text rules the board applies to its setting keys and words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game::board {

// Blanks and control characters removed at both ends.
std::string trimmed(std::string_view text);
// Trimmed, with ASCII letters in lower case (setting keys are ASCII).
std::string lower_trimmed(std::string_view text);
// Split at single blanks, empty parts dropped.
std::vector<std::string> split_blanks(std::string_view text);

}  // namespace game::board
