// Words of placed pieces kept whole and apart: a long word may run over its
// piece's knobs into the next cell, and placed beside another long one the
// two would touch ("knowGrowth"). Each row's words shrink, the wider first,
// until a gap shows between every pair once the pieces are home; where a
// phone's small cells leave no room for that, a word stands half a line up
// or down from its neighbours instead. A placed word is drawn over the
// placed pieces around it, so no neighbour hides a letter.
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/string_utils.h"
#include "engine/render/text.h"
#include "game/board/puzzle_board.h"
#include "game/board/words_apart.h"

namespace game::board {

namespace {
constexpr double kLeastWordGap = 6.0;  // between two words on a line
}  // namespace

int PuzzleBoard::piece_word_outline(int font_size) const {
    // The outline keeps its share of the letters on a word shrunk below the
    // usual sizes, so small words keep their room to each other.
    if (font_size >= piece_text_min_font_size || piece_text_min_font_size <= 0) return piece_text_outline_size;
    const int scaled = int(std::lround(double(piece_text_outline_size) * font_size / piece_text_min_font_size));
    return std::clamp(scaled, std::min(2, piece_text_outline_size), piece_text_outline_size);
}

eng::Vector2 PuzzleBoard::placed_word_ink(const std::string& text, int font_size) const {
    // Across, the outline reaches half its size past the letters, with a
    // pixel of smoothing on each side; the line's height holds the letters
    // with their outline.
    const eng::Vector2 line = eng::text::measure(text, font_size);
    return {line.x + piece_word_outline(font_size) + 2.0, line.y};
}

double PuzzleBoard::words_gap_on_line(double cell_width) {
    // About a blank's width at the board's sizes, narrower in a phone's small cells.
    return std::clamp(cell_width / 8.0, kLeastWordGap, 10.0);
}

double PuzzleBoard::word_cell_need() const {
    if (!enable_piece_text || cols < 2) return 0.0;
    // Two neighbours of a row at the size a loose piece's word shrinks to;
    // each word measured once, a blank piece's as 0.
    std::vector<double> widths;
    widths.reserve(piece_chunks_.size());
    for (const std::string& chunk : piece_chunks_) {
        const std::string word = eng::trim(chunk);
        widths.push_back(word.empty() ? 0.0 : placed_word_ink(word, kSmallestPieceWordFont).x);
    }
    double need = 0.0;
    for (std::size_t k = 1; k < widths.size(); ++k) {
        if (int(k) % cols == 0 || widths[k - 1] == 0.0 || widths[k] == 0.0) continue;
        need = std::max(need, (widths[k - 1] + widths[k]) / 2.0 + kLeastWordGap);
    }
    return need;
}

void PuzzleBoard::place_neighbour_words_apart(eng::Vector2 cell) {
    placed_word_shifts_.clear();
    if (cols < 1 || rows < 1) return;
    // Piece k goes home to cell k, row by row; the words in that order.
    std::map<int, QBKPuzzlePiece*> by_cell;
    for (const auto& ref : pieces) {
        QBKPuzzlePiece* piece = ref.get();
        if (!is_live_piece(piece) || piece->text_label.get() == nullptr) continue;
        if (piece->piece_id >= 0 && piece->piece_id < cols * rows) by_cell[piece->piece_id] = piece;
    }
    std::vector<QBKPuzzlePiece*> placed;
    std::vector<WordToPlace> words;
    for (const auto& [id, piece] : by_cell) {
        const eng::Label* label = piece->text_label.get();
        const eng::ColorRect* backing = piece->text_backing.get();
        // Home, a word centres on its box, wherever it is drawn while loose.
        const eng::Vector2 centre = backing != nullptr ? backing->get_position() + backing->get_size() / 2.0
                                                       : label->get_position() + label->get_size() / 2.0;
        placed.push_back(piece);
        words.push_back({piece->home_pos + centre, id / cols, label->get_theme_font_size("font_size")});
    }
    // Each word measured once per size tried.
    std::map<std::pair<std::size_t, int>, eng::Vector2> measured;
    const WordInk ink = [&](std::size_t k, int font) {
        auto [at, fresh] = measured.try_emplace({k, font});
        if (fresh) at->second = placed_word_ink(placed[k]->text_label.get()->get_text(), font);
        return at->second;
    };
    // The cells are drawn a pixel inside their places; a descender's outline
    // reaches up to two pixels below its line.
    const eng::Rect2 picture{board_top_left + eng::Vector2(1, 1), cell * eng::Vector2(cols, rows) - eng::Vector2(2, 4)};
    const WordSpacing spacing{words_gap_on_line(cell.x), 4.0, cell.y};
    const std::vector<WordPlace> places = place_words(words, picture, ink, spacing);
    for (std::size_t k = 0; k < placed.size(); ++k) {
        if (places[k].font != words[k].font) size_piece_word(placed[k], places[k].font);
        placed_word_shifts_[placed[k]->piece_id] = places[k].shift;
    }
}

void PuzzleBoard::pick_loose_word_order() {
    loose_word_ids_.clear();
    for (std::size_t k = 0; k < piece_chunks_.size(); ++k) {
        if (!eng::trim(piece_chunks_[k]).empty()) loose_word_ids_.push_back(int(k));
    }
    // Not in the sentence's order: finding the next word is the game.
    eng::global_rng().shuffle(loose_word_ids_);
}

int PuzzleBoard::loose_word_font(double scale) {
    // About kLooseWordFont as drawn, never under kLeastLooseWordFont.
    const double by = std::max(1.0, scale);
    return std::max(int(std::ceil(kLeastLooseWordFont / by - 1e-9)), int(std::lround(kLooseWordFont / by)));
}

// A loose word of a crowded pile shows at about kLooseWordFont, centred on
// its piece's body, a long one reaching past the body on both sides (its row
// leaves it the room); home, it takes the size its row gives it.
void PuzzleBoard::size_loose_words(eng::Vector2 cell) {
    placed_word_fonts_.clear();
    loose_word_shifts_.clear();
    if (!words_lie_apart()) return;
    for (const auto& ref : pieces) {
        QBKPuzzlePiece* piece = ref.get();
        eng::Label* label = is_live_piece(piece) ? piece->text_label.get() : nullptr;
        if (label == nullptr) continue;
        placed_word_fonts_[piece->piece_id] = label->get_theme_font_size("font_size");
        // In the middle of the body, where its knobs leave it.
        if (const eng::ColorRect* backing = piece->text_backing.get(); backing != nullptr) {
            const eng::Vector2 pad = targets[std::size_t(piece->piece_id)] - piece->home_pos;
            const eng::Vector2 box = backing->get_position() + backing->get_size() / 2.0;
            loose_word_shifts_[piece->piece_id] = pad + cell / 2.0 - box;
        }
        if (!piece->locked) show_piece_word_in_place(piece);
    }
}

void PuzzleBoard::show_piece_word_in_place(QBKPuzzlePiece* piece) {
    eng::Label* label = piece->text_label.get();
    const eng::ColorRect* backing = piece->text_backing.get();
    if (label == nullptr || backing == nullptr) return;
    // Once sized where the words lie apart, a loose word takes the size for
    // the scale its piece is drawn at: the pile's, or its cell's in the hand.
    const auto placed_font = placed_word_fonts_.find(piece->piece_id);
    const bool in_hand = dragging_ && drag_piece_.get() == piece;
    const int font = piece->locked ? (placed_font != placed_word_fonts_.end() ? placed_font->second : 0)
                     : loose_word_shifts_.contains(piece->piece_id) ? loose_word_font(in_hand ? 1.0 : loose_scale())
                                                                    : 0;
    if (font > 0 && font != label->get_theme_font_size("font_size")) {
        size_piece_word(piece, font);
        return;  // sizing shows it again
    }
    const eng::Rect2 box(backing->get_position(), backing->get_size());
    const auto shift = placed_word_shifts_.find(piece->piece_id);
    const bool placed = piece->locked && shift != placed_word_shifts_.end();
    const auto loose = loose_word_shifts_.find(piece->piece_id);
    eng::Vector2 moved = placed ? shift->second
                         : (!piece->locked && loose != loose_word_shifts_.end()) ? loose->second
                                                                                 : eng::Vector2();
    // In the hand the word goes with its piece; at rest it keeps inside the window.
    if (const auto edge = edge_word_shifts_.find(piece->piece_id);
        !piece->locked && !in_hand && edge != edge_word_shifts_.end()) {
        moved.x += edge->second;
    }
    label->set_position(box.center() - label->get_size() / 2.0 + moved);
    // Over every placed piece (their depths grow with their ids), and below
    // the loose ones where the piece count leaves room between the two.
    label->set_z_as_relative(!placed);
    label->set_z_index(placed ? std::max(aaa_free_piece_z_index - 1, aaa_locked_piece_z_index + cols * rows) : 0);
}

}  // namespace game::board
