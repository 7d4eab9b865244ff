// The sentence-order lock: word pieces lock only in the order of the
// sentence; an early word is rejected with a red flash, a shake, a beep and
// a return to where its drag began. Also the word colours and the notices to
// the home controller.
#include <cmath>

#include "engine/core/string_utils.h"
#include "engine/audio/audio_stream_player.h"
#include "engine/scene/scene_tree.h"
#include "game/hub/hub_contract.h"
#include "game/board/puzzle_board.h"

namespace game::board {

namespace hub = game::hub::contract;

// Numbers the words of the sentence and uses next_expected_word_index_ as the one gate for
// locking. A drop is tested by can_piece_lock_now; a refused piece goes through
// reject_out_of_order_piece, an accepted one through handle_piece_word_lock, which moves the index
// on. The colours are derived from that index and from each piece's error_flash_time, so
// refresh_piece_word_visuals has to run after either changes. The two update methods take a time
// step, one to run down the red flash and one to pulse the hint.
void PuzzleBoard::build_sentence_words_in_order() {
    sentence_words_in_order_.clear();
    piece_order_index_by_piece_id_.clear();
    for (std::size_t k = 0; k < piece_chunks_.size(); ++k) {
        const std::string text = eng::trim(piece_chunks_[k]);
        if (text.empty()) continue;
        // Blank chunks get no number, so word indices have no holes while piece ids may: the
        // chunks "The", " ", "cat" map id 0 to word 0 and id 2 to word 1.
        piece_order_index_by_piece_id_[int(k)] = int(sentence_words_in_order_.size());
        sentence_words_in_order_.push_back(text);
    }
}

bool PuzzleBoard::can_piece_lock_now(QBKPuzzlePiece* piece) {
    if (!is_live_piece(piece)) return false;
    if (!enforce_sentence_order || allow_out_of_order_piece_lock) return true;
    // A negative index marks a piece outside the word order, which may lock at any time. Otherwise
    // only an exact match passes: while word 2 is expected, word 3 has to wait.
    if (piece->piece_order_index < 0) return true;
    return piece->piece_order_index == next_expected_word_index_;
}

void PuzzleBoard::reject_out_of_order_piece(QBKPuzzlePiece* piece) {
    if (!piece) return;
    // The feedback must come before the return, because it sets the error_flash_time that the
    // colours and the return's delay both read.
    trigger_wrong_order_feedback(piece);
    log("[PuzzleBoardAAA] rejected out-of-order word -> expected=" + std::to_string(next_expected_word_index_) +
        " got=" + std::to_string(piece->piece_order_index));
    _refresh_sentence_box();
    refresh_piece_word_visuals();
    return_piece_to_drag_start(piece);
    notify_controller_hook(hub::aaa_register_wrong_action, "[PuzzleBoardEconomy] wrong action notified");
}

void PuzzleBoard::return_piece_to_drag_start(QBKPuzzlePiece* piece) {
    if (!piece) return;
    // A drag start of exactly (0, 0) counts as none recorded, and the piece then stays where it
    // is.
    const eng::Vector2 target =
        piece->drag_start_global == eng::Vector2() ? piece->get_position() : piece->drag_start_global;
    raise_free_piece_front(piece);
    rest_loose_piece(piece);
    auto tween = piece->create_piece_tween();
    // The shake of a wrong drop plays first, then the piece goes back.
    if (piece->error_flash_time > 0.0) tween->tween_interval(0.18);
    // The return takes at least 0.08 seconds, so a setting of 0.02 still gives a visible move.
    tween->tween_property(piece, "position", target, std::max(0.08, hard_lock_return_time_sec))
        .set_trans(eng::TransitionType::Back)
        .set_ease(eng::EaseType::Out);
    // Back where it lay, it rests as it lay: nothing else moved while it was held.
    const eng::WeakRef<QBKPuzzlePiece> weak(piece);
    // The callback holds the piece weakly, since the piece may be freed before the tween ends and
    // a raw pointer would then dangle.
    tween->tween_callback(eng::Callable::from(this, [this, weak] { settle_loose_piece(weak.get()); }));
}

void PuzzleBoard::trigger_wrong_order_feedback(QBKPuzzlePiece* piece) {
    if (!piece) return;
    piece->error_flash_time = wrong_order_shake_time_sec;
    // Without this flag update_error_flashes returns at once, and the red would never run out.
    error_flash_running_ = true;
    const eng::Vector2 start = piece->get_position();
    const double amplitude = wrong_order_shake_pixels;
    auto shake = piece->create_piece_tween();
    // The four steps last 0.04 + 0.06 + 0.04 + 0.04 = 0.18 seconds, the same as the wait in
    // return_piece_to_drag_start, so change both together. With an amplitude of 10, a piece at x
    // 100 goes to 90, 110, 95 and back to 100.
    shake->tween_property(piece, "position", start + eng::Vector2(-amplitude, 0), 0.04);
    shake->tween_property(piece, "position", start + eng::Vector2(amplitude, 0), 0.06);
    shake->tween_property(piece, "position", start + eng::Vector2(-amplitude / 2.0, 0), 0.04);
    shake->tween_property(piece, "position", start, 0.04);
    auto* player = dynamic_cast<eng::AudioStreamPlayer*>(get_node_or_null(eng::NodePath("ErrorPlayer")));
    if (player && player->get_stream()) {
        // Stopping first restarts the beep when a second rejection comes while it still sounds.
        player->stop();
        player->play();
    }
}

void PuzzleBoard::handle_piece_word_lock(QBKPuzzlePiece* piece) {
    if (!piece) return;
    const int index = piece->piece_order_index;
    if (index >= 0 && index < int(sentence_words_in_order_.size())) {
        // Read before the index moves on, as the comparison would fail afterwards.
        const bool was_expected = index == next_expected_word_index_;
        locked_word_indices_.insert(index);
        // With the order enforced, the index passes over words already locked: with 0 and 2 locked
        // and 1 expected, locking 1 moves it to 3. A word locked early is counted as wrong and
        // leaves the index where it is.
        if (enforce_sentence_order) {
            if (!was_expected) {
                ++wrong_lock_count_;
                trigger_wrong_order_feedback(piece);
                log("[PuzzleBoardAAA] locked out-of-order word -> expected=" + std::to_string(next_expected_word_index_) +
                    " got=" + std::to_string(index));
            }
            while (locked_word_indices_.count(next_expected_word_index_)) ++next_expected_word_index_;
        } else {
            // Without the order, the index only follows the furthest word: locking 4 makes it 5,
            // and locking 2 later leaves it at 5.
            next_expected_word_index_ = std::max(next_expected_word_index_, index + 1);
        }
        if (was_expected) hint_active_piece_.reset();
    }
    _refresh_sentence_box();
    refresh_piece_word_visuals();
    show_word_locked_overlay(piece);
}

void PuzzleBoard::refresh_piece_word_visuals() {
    prune_dead_piece_refs();
    struct Look { eng::Color backing, gloss; };
    const eng::Color clear(0, 0, 0, 0);
    for (const auto& ref : pieces) {
        QBKPuzzlePiece* piece = ref.get();
        if (!is_live_piece(piece)) continue;
        eng::Label* label = piece->text_label.get();
        eng::ColorRect* backing = piece->text_backing.get();
        if (!label || !backing) continue;
        Look look{clear, clear};
        // The error colour wins over the blue of the expected word; a piece with neither gets a
        // clear backing.
        if (piece->error_flash_time > 0.0) {
            look = {wrong_order_flash_color, {1.0, 0.72, 0.72, 0.55}};
        } else if (piece->piece_order_index >= 0 && piece->piece_order_index == next_expected_word_index_ &&
                   !piece->locked) {
            look = {{0.03, 0.42, 1.0, 0.82}, {0.78, 0.94, 1.0, 0.72}};
        }
        label->add_theme_color_override("font_color", {1, 1, 1, 1});
        show_piece_word_in_place(piece);
        backing->set_color(look.backing);
        if (auto* gloss = dynamic_cast<eng::ColorRect*>(backing->get_node_or_null(eng::NodePath("PieceTextGloss")))) {
            gloss->set_color(look.gloss);
        }
    }
}

void PuzzleBoard::update_error_flashes(double delta) {
    if (!error_flash_running_) return;
    prune_dead_piece_refs();
    bool changed = false;
    for (const auto& ref : pieces) {
        QBKPuzzlePiece* piece = ref.get();
        if (!is_live_piece(piece) || piece->error_flash_time <= 0.0) continue;
        piece->error_flash_time = std::max(0.0, piece->error_flash_time - delta);
        // Also set on the frame a flash reaches zero, so that one last refresh takes the red away.
        // The next frame finds nothing to count down and switches the flag off.
        changed = true;
    }
    error_flash_running_ = changed;
    if (changed) refresh_piece_word_visuals();
}

// ---- next-expected hint ----

void PuzzleBoard::activate_next_expected_hint() {
    hint_active_piece_ = find_piece_by_order_index(next_expected_word_index_);
    refresh_piece_word_visuals();
}

QBKPuzzlePiece* PuzzleBoard::find_piece_by_order_index(int index) {
    prune_dead_piece_refs();
    for (const auto& ref : pieces) {
        QBKPuzzlePiece* piece = ref.get();
        if (is_live_piece(piece) && !piece->locked && piece->piece_order_index == index) return piece;
    }
    return nullptr;
}

void PuzzleBoard::update_hint_visuals(double delta) {
    QBKPuzzlePiece* piece = hint_active_piece_.get();
    // A nonzero id with a dead or locked piece means the hint has outlived its use, so it is
    // dropped before the backing is touched.
    if (hint_active_piece_.id() && (!is_live_piece(piece) || piece->locked)) {
        hint_active_piece_.reset();
        return;
    }
    eng::ColorRect* backing = piece ? piece->text_backing.get() : nullptr;
    if (!backing) return;
    piece->hint_phase += delta * next_expected_pulse_speed;
    // The sine is brought into 0 to 1, so the backing's alpha moves between 0.48 and 0.92 and the
    // gloss's between 0.38 and 0.82.
    const double pulse = 0.5 + 0.5 * std::sin(piece->hint_phase);
    backing->set_color({0.03, 0.42, 1.0, 0.48 + 0.44 * pulse});
    if (auto* gloss = dynamic_cast<eng::ColorRect*>(backing->get_node_or_null(eng::NodePath("PieceTextGloss")))) {
        gloss->set_color({0.78, 0.94, 1.0, 0.38 + 0.44 * pulse});
    }
}

// ---- notices to the home controller ----

eng::Node* PuzzleBoard::find_starlingmoor_controller() const {
    // The search starts at the board itself and climbs, so a near ancestor is preferred to a match
    // elsewhere in the tree.
    for (eng::Node* node = const_cast<PuzzleBoard*>(this); node; node = node->get_parent()) {
        const std::string& name = node->get_name();
        if (name == "StarlingmoorRoot" || name.find("Starlingmoor") != std::string::npos ||
            node->has_method(hub::aaa_register_wrong_action)) {
            return node;
        }
    }
    if (!is_inside_tree()) return nullptr;
    if (eng::Node* named = find_in_tree("StarlingmoorGameController")) return named;
    std::vector<eng::Node*> stack{get_tree()->get_root()};
    while (!stack.empty()) {
        eng::Node* node = stack.back();
        stack.pop_back();
        // One of the three hooks is enough to match here, which is why notify_controller_hook
        // tests for its own hook again before calling.
        for (const eng::MethodName hook :
             {hub::aaa_register_wrong_action, hub::aaa_register_puzzle_complete, hub::aaa_register_correct_action}) {
            if (node->has_method(hook)) return node;
        }
        for (eng::Node* child : node->get_children()) stack.push_back(child);
    }
    return nullptr;
}

void PuzzleBoard::notify_controller_hook(eng::MethodName hook, const char* line) {
    eng::Node* controller = find_starlingmoor_controller();
    if (!controller || !controller->has_method(hook)) return;
    controller->call(hook);
    log(line);
}

}  // namespace game::board
