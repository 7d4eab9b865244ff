// How wide the words of one row of placed pieces may be so that neighbours
// keep a gap between them: a word wider than its cell runs over into its
// neighbours' cells, and two such words side by side would read as one.
#pragma once

#include <vector>

namespace game::board {

// The smallest size a word is shrunk to, to stay on its piece or apart from
// its neighbour.
inline constexpr int kSmallestPieceWordFont = 14;

struct RowWord {
    double centre = 0.0;  // where the word's middle lies when its piece is home
    double width = 0.0;   // the width of its letters with their outline
};

// The widest each word may be, in the row's order (left to right by centre).
// Of two neighbours that would come closer than `gap`, the wider gives way
// first, and keeps at least the room the other leaves it; a word already
// narrow enough keeps its width.
std::vector<double> widths_apart(const std::vector<RowWord>& row, double gap);

}  // namespace game::board
