// Words of neighbouring pieces kept apart: a long word may run over its
// piece's knobs into the next cell, and placed beside another long one the
// two would touch ("knowGrowth"). Each row's words shrink, the wider first,
// until a gap shows between every pair once the pieces are home.
#include <algorithm>
#include <map>

#include "engine/render/text.h"
#include "game/board/puzzle_board.h"
#include "game/board/words_apart.h"

namespace game::board {

namespace {
// About a blank's width between two words at the board's sizes.
constexpr double kWordGap = 10.0;
}  // namespace

void PuzzleBoard::keep_neighbour_words_apart() {
    if (cols < 2) return;
    // Pieces by row, each row in column order: piece k goes home to cell k.
    std::map<int, std::map<int, QBKPuzzlePiece*>> rows_of_words;
    for (const auto& ref : pieces) {
        QBKPuzzlePiece* piece = ref.get();
        if (!is_live_piece(piece) || piece->text_label.get() == nullptr || piece->piece_id < 0) continue;
        rows_of_words[piece->piece_id / cols][piece->piece_id % cols] = piece;
    }
    for (const auto& [row, by_column] : rows_of_words) {
        std::vector<QBKPuzzlePiece*> row_pieces;
        std::vector<RowWord> words;
        for (const auto& [column, piece] : by_column) {
            const eng::Label* label = piece->text_label.get();
            const int font = label->get_theme_font_size("font_size");
            row_pieces.push_back(piece);
            words.push_back({piece->home_pos.x + label->get_position().x + label->get_size().x / 2.0,
                             eng::text::measure(label->get_text(), font).x + 2.0 * piece_text_outline_size});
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
