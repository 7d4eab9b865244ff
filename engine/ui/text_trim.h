// Shortening one line of text to a width, for labels and buttons that trim
// instead of growing: by characters or whole words, with or without an
// ellipsis ("…") at the end.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/text.h"

namespace eng::text_trim {

enum class Mode { Chars, Words };

// The longest start of `text` (plus the ellipsis, if asked) whose natural
// width under `options` fits `width`; the text itself when it fits.
std::string fit(std::string_view text, const text::TextOptions& options, double width, Mode mode, bool ellipsis);

}  // namespace eng::text_trim
