// A hold on a piece asks the dictionary for its word: 0.45 s within 28 px
// ends the drag, puts the piece back where it was picked up and emits
// word_long_pressed with the cleaned word. The release afterwards drops nothing.
// The press's start is told too (word_press_started), so the word can be
// got ready during the hold.
#include "engine/os/clock.h"
#include "game/board/board_word_key.h"
#include "game/board/puzzle_board.h"

namespace game::board {

void PuzzleBoard::start_dictionary_press(QBKPuzzlePiece* piece, eng::Vector2 pointer_pos, int touch_id) {
    dictionary_press_ = {piece, touch_id, eng::clock::ticks_msec(), false, pointer_pos};
    if (const std::string word = dictionary_word_of(piece); !word.empty()) emit_signal(contract::word_press_started, word);
}

void PuzzleBoard::cancel_dictionary_press() { dictionary_press_ = {}; }

void PuzzleBoard::update_dictionary_long_press() {
    if (!dictionary_press_.pending()) return;
    QBKPuzzlePiece* piece = dictionary_press_.piece.get();
    if (!is_live_piece(piece)) {
        cancel_dictionary_press();
        return;
    }
    if (dictionary_press_.fired) return;
    if (drag_piece_.get() != piece) {
        cancel_dictionary_press();
        return;
    }
    if (dictionary_press_.start_pointer.distance_to(drag_pointer_pos_) > dictionary_long_press_move_threshold) {
        cancel_dictionary_press();
        return;
    }
    const double held_sec = double(eng::clock::ticks_msec() - dictionary_press_.started_ms) / 1000.0;
    if (held_sec < dictionary_long_press_sec) return;
    dictionary_press_.fired = true;
    end_drag();
    piece->set_position(piece->drag_start_global);
    emit_dictionary_word(piece);
}

std::string PuzzleBoard::dictionary_word_of(QBKPuzzlePiece* piece) const {
    std::string raw;
    if (eng::Label* label = piece->text_label.get()) {
        raw = label->get_text();
    } else if (piece->word_index >= 0 && std::size_t(piece->word_index) < sentence_words_in_order_.size()) {
        raw = sentence_words_in_order_[std::size_t(piece->word_index)];
    }
    return dictionary_word_key(raw);
}

void PuzzleBoard::emit_dictionary_word(QBKPuzzlePiece* piece) {
    const std::string word = dictionary_word_of(piece);
    if (word.empty()) return;
    log("[PuzzleBoardDictionary] long press -> " + word);
    emit_signal(contract::word_long_pressed, word);
}

}  // namespace game::board
