// A lower-case text searched for many needles: a set of the text's letter
// pairs rules out most needles (one of whose pairs is missing) before any
// substring search.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>
#include <initializer_list>

#include "engine/core/variant.h"

namespace game::pictures {

// Sets of texts asked with any text view, without building a string.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
using TextSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;

// Stripped and lower case; ASCII text without the Unicode tables.
std::string lower_trimmed(std::string_view text);
// Only the letters a..z (and not empty): already stripped and lower case.
bool plain_lower_word(std::string_view text);
// Stripped and lower-cased; plain lower-case words are taken as they are.
std::string lower_stripped(std::string_view text);
// The word stands in the text with "_" on both sides, at its start before
// "_", or at its end after "_".
bool stands_between_underscores(std::string_view text, std::string_view word);

// A constant set of short lower-case words with a quick test of first and
// last letter and length in front of the hash look-up, since most texts asked for are absent.
class WordSet {
public:
    WordSet(std::initializer_list<std::string_view> words) : WordSet(std::vector<std::string_view>(words)) {}
    explicit WordSet(const std::vector<std::string_view>& words);
    bool has(std::string_view word) const;

private:
    static std::size_t shape(std::string_view word);
    std::bitset<4096> shapes_;  // by first letter, last letter and length
    std::unordered_set<std::string_view> words_;
};

// A constant list of lower-case needles with their letter pairs worked out once.
class Needles {
public:
    Needles(std::initializer_list<std::string_view> needles);
    const eng::PackedStringArray& texts() const { return texts_; }

private:
    friend class LowerText;
    eng::PackedStringArray texts_;
    std::vector<std::vector<std::uint16_t>> pairs_;
};

class LowerText {
public:
    // `lower` is lower case already.
    explicit LowerText(std::string lower);
    const std::string& text() const { return text_; }
    // Plain substring tests; a blank needle is never contained.
    bool contains(std::string_view needle) const;
    bool contains_any(const eng::PackedStringArray& needles) const;
    bool contains_any(const Needles& needles) const;
    static std::size_t pair_slot(char a, char b);

private:
    std::string text_;
    std::bitset<1024> pairs_;
};

}  // namespace game::pictures
