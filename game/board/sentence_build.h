#pragma once
// The texts of a sentence built word by word: each step shows the sentence
// as written up to its next word, with the punctuation that follows it.
#include <string>
#include <vector>

namespace game::board {

// One text per non-empty word (trimmed). Each is the start of `sentence`
// through the word and whatever stands before the next blank ("Apple." for
// "Apple"). When a word cannot be found in order in the sentence, every step
// shows the words so far joined by single blanks instead.
std::vector<std::string> sentence_build_steps(const std::string& sentence, const std::vector<std::string>& words);

}  // namespace game::board
