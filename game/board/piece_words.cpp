/*
 * Shrinks a word list to the piece count by joining one adjacent pair at a time, so the order is
 * kept and no word is dropped.
 */
#include "game/board/piece_words.h"

#include <algorithm>

#include "engine/core/string_utils.h"

namespace game::board {

std::vector<std::string> fit_words_to_pieces(std::vector<std::string> words, std::size_t pieces) {
    // Zero pieces still leave room for one text, so the loop runs only with two or more words and
    // a pair exists to join.
    const std::size_t room = std::max<std::size_t>(1, pieces);
    while (words.size() > room) {
        std::size_t shortest = 0;
        std::size_t shortest_letters = std::string::npos;
        for (std::size_t i = 0; i + 1 < words.size(); ++i) {
            const std::size_t letters = eng::char_count(words[i]) + eng::char_count(words[i + 1]);
            if (letters < shortest_letters) {
                shortest = i;
                shortest_letters = letters;
            }
        }
        words[shortest] += " " + words[shortest + 1];
        words.erase(words.begin() + long(shortest + 1));
    }
    return words;
}

}  // namespace game::board
