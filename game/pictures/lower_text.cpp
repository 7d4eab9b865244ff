/*
 * Trims and lower-cases text, and answers membership and substring questions about it with a cheap
 * bitset test ahead of the exact one. LowerText marks a slot for each pair of neighbouring
 * characters in its text, Needles works out the same slots once for a fixed list, and WordSet
 * marks one shape per word. A clear bit proves absence, but a set bit may come from a collision,
 * so the exact search still decides. Both sides of a test must use the same slot function.
 */
#include "game/pictures/lower_text.h"

#include <algorithm>

#include "engine/core/string_utils.h"

namespace game::pictures {

std::string lower_trimmed(std::string_view text) {
    constexpr std::string_view kAsciiSpace = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(kAsciiSpace);
    if (first == std::string_view::npos) return {};
    // A first non-blank was found, so a last one exists too and the length is at least 1.
    const std::string_view inner = text.substr(first, text.find_last_not_of(kAsciiSpace) - first + 1);
    // Only an ASCII text stripped of ASCII blanks is stripped for sure; others take the full rules.
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return eng::to_lower(ascii ? inner : eng::trim(text));
}

bool plain_lower_word(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string lower_stripped(std::string_view text) {
    return plain_lower_word(text) ? std::string(text) : eng::to_lower(eng::trim(text));
}

bool stands_between_underscores(std::string_view text, std::string_view word) {
    if (word.empty()) return false;
    // Moves on by one character after a failed hit, so a later occurrence can still match: in
    // "bobcat_cat" the hit at 3 fails and the one at 7 succeeds. A text equal to the word has no
    // underscore and gives false.
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        const bool before = at > 0 && text[at - 1] == '_';
        const bool after = end < text.size() && text[end] == '_';
        if ((before && after) || (at == 0 && after) || (before && end == text.size())) return true;
    }
    return false;
}

// The set keeps views, not copies, so the characters behind the words must outlive it.
WordSet::WordSet(const std::vector<std::string_view>& words) : words_(words.begin(), words.end()) {
    for (std::string_view word : words) shapes_.set(shape(word));
}

std::size_t WordSet::shape(std::string_view word) {
    if (word.empty()) return 0;
    const std::size_t first = static_cast<unsigned char>(word.front()), last = static_cast<unsigned char>(word.back());
    // "cat" gives 99 * 131 + 116 * 31 + 3 = 16568, masked to 184; "cut" lands there too and is
    // told apart by the set.
    return (first * 131 + last * 31 + word.size()) & 4095u;
}

bool WordSet::has(std::string_view word) const { return shapes_.test(shape(word)) && words_.count(word) != 0; }

std::size_t LowerText::pair_slot(char a, char b) {
    // "ab" gives 97 * 31 + 98 = 3105, masked to slot 33. The mask must match the size of pairs_.
    return (std::size_t(static_cast<unsigned char>(a)) * 31u + static_cast<unsigned char>(b)) & 1023u;
}

LowerText::LowerText(std::string lower) : text_(std::move(lower)) {
    for (std::size_t i = 0; i + 1 < text_.size(); ++i) pairs_.set(pair_slot(text_[i], text_[i + 1]));
}

bool LowerText::contains(std::string_view needle) const {
    if (needle.empty() || needle.size() > text_.size()) return false;
    // A needle of one character has no pairs and goes straight to the search.
    for (std::size_t i = 0; i + 1 < needle.size(); ++i)
        if (!pairs_.test(pair_slot(needle[i], needle[i + 1]))) return false;
    return text_.find(needle) != std::string::npos;
}

bool LowerText::contains_any(const eng::PackedStringArray& needles) const {
    for (const std::string& needle : needles)
        if (contains(needle)) return true;
    return false;
}

}  // namespace game::pictures

namespace game::pictures {

Needles::Needles(std::initializer_list<std::string_view> needles) {
    for (std::string_view needle : needles) {
        texts_.push_back(std::string(needle));
        // One entry is pushed per needle, even when it has no pairs, so texts_ and pairs_ stay
        // aligned by index for LowerText::contains_any.
        std::vector<std::uint16_t> slots;
        for (std::size_t i = 0; i + 1 < needle.size(); ++i)
            slots.push_back(std::uint16_t(LowerText::pair_slot(needle[i], needle[i + 1])));
        pairs_.push_back(std::move(slots));
    }
}

bool LowerText::contains_any(const Needles& needles) const {
    for (std::size_t n = 0; n < needles.texts_.size(); ++n) {
        const std::string& needle = needles.texts_[n];
        if (needle.empty() || needle.size() > text_.size()) continue;
        bool possible = true;
        for (std::uint16_t slot : needles.pairs_[n])
            if (!pairs_.test(slot)) {
                possible = false;
                break;
            }
        if (possible && text_.find(needle) != std::string::npos) return true;
    }
    return false;
}

}  // namespace game::pictures
