// Fitting a sentence's words to the pieces of a board: every word stays on
// the board, short neighbours sharing a piece when there are more words than
// pieces.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace game::board {

// The words in order, joined into at most `pieces` texts: while there are
// too many, the two neighbours with the fewest letters between them become
// one text ("not giving" + "up" is never cut to "not giving").
std::vector<std::string> fit_words_to_pieces(std::vector<std::string> words, std::size_t pieces);

}  // namespace game::board
