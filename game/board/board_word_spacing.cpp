// Words of neighbouring pieces kept apart: a long word may run over its
// piece's knobs into the next cell, and placed beside another long one the
// two would touch ("knowGrowth"). Each row's words shrink, the wider first,
// until a gap shows between every pair once the pieces are home.
#include <vector>

#include "engine/render/text.h"
#include "game/board/puzzle_board.h"
#include "game/board/words_apart.h"

namespace game::board {

namespace {
// About a blank's width between two words at the board's sizes.
constexpr double kWordGap = 10.0;
}  // namespace

void PuzzleBoard::keep_neighbour_words_apart() {
    if (cols < 2 || rows < 1) return;
    // Piece k goes home to cell k, row by row.
    std::vector<QBKPuzzlePiece*> by_cell(std::size_t(cols * rows), nullptr);
    for (const auto& ref : pieces) {
        QBKPuzzlePiece* piece = ref.get();
        if (!is_live_piece(piece) || piece->text_label.get() == nullptr) continue;
        if (piece->piece_id >= 0 && piece->piece_id < cols * rows) by_cell[std::size_t(piece->piece_id)] = piece;
    }
    for (int row = 0; row < rows; ++row) {
        std::vector<QBKPuzzlePiece*> row_pieces;
        std::vector<RowWord> words;
        for (int column = 0; column < cols; ++column) {
            QBKPuzzlePiece* piece = by_cell[std::size_t(row * cols + column)];
            if (piece == nullptr) continue;
            const eng::Label* label = piece->text_label.get();
            row_pieces.push_back(piece);
            words.push_back({piece->home_pos.x + label->get_position().x + label->get_size().x / 2.0,
                             eng::text::measure(label->get_text(), label->get_theme_font_size("font_size")).x +
                                 2.0 * piece_text_outline_size});
        }
        const std::vector<double> widths = widths_apart(words, kWordGap);
        for (std::size_t k = 0; k < row_pieces.size(); ++k) {
            if (widths[k] >= words[k].width) continue;
            eng::Label* label = row_pieces[k]->text_label.get();
            const int font = eng::text::size_to_fit(label->get_text(), label->get_theme_font_size("font_size"),
                                                    widths[k] - 2.0 * piece_text_outline_size, kSmallestPieceWordFont);
            size_piece_word(row_pieces[k], font);
        }
    }
}

}  // namespace game::board
