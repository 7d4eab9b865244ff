#include "game/dictionary/word_keys.h"

#include "engine/core/string_utils.h"

namespace game::dictionary {

namespace {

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

}  // namespace

std::string word_key(std::string_view raw_word) {
    std::string text = eng::to_lower(eng::trim(raw_word));
    text = map_ascii(text, "[](){}\"'.,!?:;", 0);
    text = map_ascii(text, "\n\t", ' ');
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) return {};
    const std::size_t end = text.find(' ', start);
    return eng::trim(std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start));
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
