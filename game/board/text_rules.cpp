/*
 * Trims, lowers and splits short texts byte by byte, and hands back new strings that do not point
 * into the input.
 */
#include "game/board/text_rules.h"

namespace game::board {

namespace {
// Compared as unsigned, so that UTF-8 bytes above 127 never count as negative and get cut off as
// blanks.
bool is_edge_space(char c) { return static_cast<unsigned char>(c) <= 32; }
}  // namespace

std::string trimmed(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && is_edge_space(text[begin])) ++begin;
    while (end > begin && is_edge_space(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

std::string lower_trimmed(std::string_view text) {
    std::string out = trimmed(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::vector<std::string> split_blanks(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t blank = text.find(' ', start);
        if (blank == std::string_view::npos) blank = text.size();
        if (blank > start) parts.emplace_back(text.substr(start, blank - start));
        // For the last part blank equals the size, so start passes it and the loop ends; "a  b"
        // gives "a" and "b".
        start = blank + 1;
    }
    return parts;
}

}  // namespace game::board
