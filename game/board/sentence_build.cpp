/*
 * Cuts a sentence into growing openings, one per word, by searching for the words from left to
 * right with a cursor. If one word cannot be placed, the cut texts are dropped and the steps are
 * joined from the words alone.
 */
#include "game/board/sentence_build.h"

#include <cctype>

#include "engine/core/string_utils.h"

namespace game::board {

namespace {

bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool is_letter_or_digit(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Lower-cases the ASCII letters only, so a byte keeps its place in the text.
std::string ascii_lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

// Where `word` next begins in `lowered` at or after `from`, not inside another word; npos when nowhere.
std::size_t find_word(const std::string& lowered, const std::string& word, std::size_t from) {
    for (std::size_t at = lowered.find(word, from); at != std::string::npos; at = lowered.find(word, at + 1)) {
        // Only the start of a match is checked: "an" is refused inside "Can" but accepted at the
        // front of "another".
        if (at == 0 || !is_letter_or_digit(lowered[at - 1])) return at;
    }
    return std::string::npos;
}

}  // namespace

std::vector<std::string> sentence_build_steps(const std::string& sentence, const std::vector<std::string>& words) {
    std::vector<std::string> trimmed;
    for (const std::string& entry : words) {
        if (std::string word = eng::trim(entry); !word.empty()) trimmed.push_back(std::move(word));
    }
    const std::string text = eng::trim(sentence);
    const std::string lowered = ascii_lower(text);
    std::vector<std::string> steps;
    std::size_t cursor = 0;
    for (const std::string& word : trimmed) {
        const std::size_t at = find_word(lowered, ascii_lower(word), cursor);
        if (at == std::string::npos) break;
        std::size_t end = at + word.size();
        while (end < text.size() && !is_blank(text[end])) ++end;
        steps.push_back(text.substr(0, end));
        // Searching on from the end lets a repeated word find its next occurrence and not the same
        // one again.
        cursor = end;
    }
    // A word that was not found broke off the loop, which leaves fewer steps than words.
    if (steps.size() == trimmed.size()) return steps;
    steps.clear();
    std::vector<std::string> shown;
    for (const std::string& word : trimmed) {
        shown.push_back(word);
        steps.push_back(eng::join(shown, " "));
    }
    return steps;
}

}  // namespace game::board
