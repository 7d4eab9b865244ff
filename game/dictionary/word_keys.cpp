#include "game/dictionary/word_keys.h"

#include "engine/core/string_utils.h"
#include "engine/core/utf8.h"

namespace game::dictionary {

namespace {

// Marks a word key never holds; the typographic apostrophe (the one phone
// keyboards type) goes too, so "don't" and "don’t" find the same word.
constexpr std::string_view kDroppedFromWordKeys = "[](){}\"'.,!?:;";
constexpr char32_t kTypographicApostrophe = U'\u2019';

bool is_one_of(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

// Every byte of `set` (all ASCII) replaced by `with`, or removed when `with` is 0.
std::string map_ascii(std::string_view text, std::string_view set, char with) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (!is_one_of(c, set)) out.push_back(c);
        else if (with) out.push_back(with);
    }
    return out;
}

std::string collapse_blanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out.push_back(c);
    }
    return eng::trim(out);
}

// The word key rule; with first_word_only it stops at the first inner blank.
std::string key_of(std::string_view raw_word, bool first_word_only) {
    const std::string text = eng::to_lower(eng::trim(raw_word));
    std::string key;
    key.reserve(text.size());
    bool blank_pending = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = eng::utf8::next(text, pos);
        if (eng::is_space(c)) {
            blank_pending = !key.empty();
            continue;
        }
        if (c == kTypographicApostrophe || (c < 0x80 && is_one_of(char(c), kDroppedFromWordKeys))) continue;
        if (blank_pending) {
            if (first_word_only) break;
            key.push_back('_');
        }
        blank_pending = false;
        eng::utf8::append(key, c);
    }
    return key;
}

}  // namespace

std::string word_key(std::string_view raw_word) { return key_of(raw_word, false); }

std::string leading_word_key(std::string_view text) { return key_of(text, true); }

bool repeats_word_key(std::string_view text, std::string_view key) {
    const std::string whole = word_key(text);
    return !whole.empty() && (whole == key || leading_word_key(text) == key);
}

std::string sentence_key(std::string_view raw_sentence) {
    std::string text = eng::to_lower(eng::trim(raw_sentence));
    text = map_ascii(text, "\r\n\t.,!?:;\"'()[]{}", ' ');
    return collapse_blanks(text);
}

std::string sentence_clean_key(std::string_view value) {
    std::string text = eng::to_lower(eng::trim(value));
    text = map_ascii(text, "?.!:,;", 0);
    text = map_ascii(text, "_-", ' ');
    return collapse_blanks(text);
}

std::string title_form(std::string_view word_key) { return eng::title_case(word_key); }

}  // namespace game::dictionary
