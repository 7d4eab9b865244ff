/*
 * Reduces a piece's text to a dictionary key in one pass over its code points, lower-casing the
 * result at the end.
 */
#include "game/board/board_word_key.h"

#include "engine/core/string_utils.h"
#include "engine/core/utf8.h"

namespace game::board {

std::string dictionary_word_key(std::string_view raw_word) {
    const std::string text = eng::trim(raw_word);
    std::string kept;
    bool blank_pending = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = eng::utf8::next(text, pos);
        if (eng::is_space(c)) {
            // Only noted here and written before the next kept character, so dropped ones leave no
            // doubled or trailing blank: "ice 42 cream" gives "ice cream".
            blank_pending = !kept.empty();
            continue;
        }
        const bool apostrophe = c == U'\'' || c == U'\u2019';
        if (!apostrophe && c != U'-' && !eng::is_letter_or_mark(c)) continue;
        if (blank_pending) kept += ' ';
        blank_pending = false;
        eng::utf8::append(kept, apostrophe ? U'\'' : c);
    }
    return eng::to_lower(kept);
}

}  // namespace game::board
