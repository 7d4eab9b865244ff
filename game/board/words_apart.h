// Where the words of placed pieces stand so that every word reads whole and
// apart: a word wider than its cell runs over into its neighbours' cells,
// and two such words side by side would read as one.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/math_types.h"

namespace game::board {

// The smallest size a word is shrunk to, to stay on its piece or beside its
// neighbours on one line.
inline constexpr int kSmallestPieceWordFont = 14;
// The smallest size a placed word takes to stay apart from the others (a
// phone's small cells), on its line or half a line up or down.
inline constexpr int kLeastPlacedWordFont = 12;

struct RowWord {
    double centre = 0.0;  // where the word's middle lies when its piece is home
    double width = 0.0;   // the width of its letters with their outline
    double least = 0.0;   // the narrowest it can be (at its smallest size)
};

// The widest each word may be, in the row's order (left to right by centre).
// Of two neighbours that would come closer than `gap`, the wider gives way
// first, and keeps at least the room the other leaves it, and neither goes
// below its least width while the other can give way; a word already narrow
// enough keeps its width.
std::vector<double> widths_apart(const std::vector<RowWord>& row, double gap);

struct WordToPlace {
    eng::Vector2 centre;  // the word's middle on its piece, once the piece is home
    int row = 0;          // the row of its cell
    int font = kSmallestPieceWordFont;  // its size on the loose piece
};

struct WordPlace {
    int font = kSmallestPieceWordFont;
    eng::Vector2 shift;  // from the word's middle on its piece to where it stands placed
};

// The drawn size of a word's letters with their outline at a font size.
using WordInk = std::function<eng::Vector2(std::size_t word, int font)>;

struct WordSpacing {
    double on_line = 10.0;   // between two words on one line (about a blank)
    double apart = 4.0;      // between words that stand up or down from each other
    double line_room = 0.0;  // the height a word on its line may take (a cell's); 0: any
};

// Places the words (in sentence order, row by row) inside the picture. A row
// whose words keep `on_line` apart on one line at kLeastPlacedWordFont or
// more stays on that line (the wider giving way first). A tighter row takes
// two lines, a line apart around its middle: the words stand on the upper
// and the lower line in turn (else on the other), at the largest free size
// for which two lines fit in the row (kSmallestPieceWordFont where they
// do not), kSmallestPieceWordFont or more first, then
// down to kLeastPlacedWordFont (a line further out last), keeping `apart`
// from every word placed before it; such a row and every row after it start
// below the lowest word before them, so two rows' lines never run into one.
// When a word finds no free place, every word is taken a size smaller and
// the sentence placed again; at the least size, a word that still finds none
// stands on the row's middle.
std::vector<WordPlace> place_words(const std::vector<WordToPlace>& words, const eng::Rect2& picture,
                                   const WordInk& ink, const WordSpacing& spacing);

}  // namespace game::board
