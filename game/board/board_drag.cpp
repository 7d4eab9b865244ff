// Drag and snap: a press starts a drag, the piece follows the pointer each
// frame, and the release tests the drop against the piece's home and its
// locked neighbours; misses are pushed off, and no released piece is left
// buried under another.
#include <cmath>

#include "engine/core/string_utils.h"
#include "engine/core/variant_text.h"
#include "engine/input/pointer_events.h"
#include "engine/render/viewport.h"
#include "engine/scene/tween.h"
#include "game/board/drag_magnet.h"
#include "game/board/picture_marker.h"
#include "game/board/puzzle_board.h"
#include "game/hub/hub_contract.h"

namespace game::board {

// A piece queued for deletion still exists for a while, so it counts as dead here and no handler
// moves or locks it. Null is tested first, so the result of a weak reference's get() can be passed
// straight in.
bool PuzzleBoard::is_live_piece(QBKPuzzlePiece* piece) const {
    return piece && eng::is_instance_valid(piece->get_instance_id()) && !piece->is_queued_for_deletion();
}

// Erases from pieces and so invalidates iterators over it: call it before a loop over pieces, not
// inside one. The drag and the hint are looked at only when something was erased, and end if their
// piece is gone.
void PuzzleBoard::prune_dead_piece_refs() {
    if (pieces.empty()) return;
    const std::size_t before = pieces.size();
    std::erase_if(pieces, [this](const eng::WeakRef<QBKPuzzlePiece>& ref) { return !is_live_piece(ref.get()); });
    if (pieces.size() == before) return;
    if (dragging_ && !is_live_piece(drag_piece_.get())) end_drag();
    if (hint_active_piece_.id() && !is_live_piece(hint_active_piece_.get())) hint_active_piece_.reset();
}

// Piece positions are local to the pieces layer while input events carry global points; drag
// offsets hold only if both are in the same space.
eng::Vector2 PuzzleBoard::pointer_in_layer(eng::Vector2 global_point) const {
    if (const eng::Node2D* layer = pieces_root_.get()) return layer->to_local(global_point);
    return global_point;
}

// Taken from the top-left corner at the drawn size: a 100 x 80 piece at scale 1.5 gives 150 x 120.
// Sides are at least 1, and a dead piece gives an empty rectangle.
eng::Rect2 PuzzleBoard::piece_rect(QBKPuzzlePiece* piece) const {
    if (!is_live_piece(piece)) return {};
    const eng::Vector2 scale = piece->get_scale();
    const eng::Vector2 size = piece->get_size();
    return {piece->get_position(),
            {std::max(1.0, size.x * std::abs(scale.x)), std::max(1.0, size.y * std::abs(scale.y))}};
}

namespace {

// The covered share of the smaller rectangle, so a small piece under a large one counts as buried:
// 40 x 40 wholly under 100 x 100 gives 1600 / 1600 = 1.0, not 0.16. The floor of 1 keeps the
// division from meeting zero.
double overlap_ratio(const eng::Rect2& a, const eng::Rect2& b) {
    if (!a.intersects(b)) return 0.0;
    return a.intersection(b).area() / std::min(std::max(1.0, a.area()), std::max(1.0, b.area()));
}

// With centres level there is no side to prefer, so the parity of tie_break picks one. The caller
// adds the pass number to the piece id: piece 4 goes +1 on pass 0 and -1 on pass 1.
double sign_of(double delta, int tie_break) {
    if (std::abs(delta) < 1e-9) return tie_break % 2 == 0 ? 1.0 : -1.0;
    return delta >= 0 ? 1.0 : -1.0;
}

}  // namespace

// Finds the nearest position that keeps the whole piece inside the screen with a margin; it
// returns the place and moves nothing.
eng::Vector2 PuzzleBoard::clamp_free_piece(QBKPuzzlePiece* piece, eng::Vector2 desired) const {
    if (!is_live_piece(piece)) return desired;
    const eng::Vector2 viewport = device_profile().viewport;
    const eng::Vector2 size = piece->get_size() * eng::Vector2(std::abs(piece->get_scale().x), std::abs(piece->get_scale().y));
    const double margin = std::max(4.0, qbk_anti_trap_gap_px_aaa);
    // The top edge keeps a larger distance than the sides when the board's own top margin calls
    // for it.
    const double top = std::max(margin, 0.45 * layout.board_top_margin);
    // With a gap of 10, a screen 800 wide and a piece 150 wide, x stays within 10 to 640. For a
    // piece larger than the screen the inner max lifts the upper bound to the lower one, which
    // pins the piece to the top-left margin.
    return {eng::clamp_value(desired.x, margin, std::max(margin, viewport.x - size.x - margin)),
            eng::clamp_value(desired.y, top, std::max(top, viewport.y - size.y - margin))};
}

// Where the words lie apart, word pieces rest one level above the others; otherwise all loose
// pieces share one level. The piece must be live, since it is read without a check.
int PuzzleBoard::resting_z(const QBKPuzzlePiece* piece) const {
    const bool word = words_lie_apart() && piece->text_label.get() != nullptr;
    return aaa_free_piece_z_index + (word ? 1 : 0);
}

// The counterpart of the press, which sets the scale to 1: call it before measuring a released
// piece, or its rectangle has the size it had in the hand.
void PuzzleBoard::rest_loose_piece(QBKPuzzlePiece* piece) {
    const double scale = loose_scale();
    // Drawn larger from its corner, where the pile laid it out: a pulse of
    // an earlier puzzle may have left its pivot in its middle.
    piece->set_pivot_offset({0, 0});
    piece->set_scale({scale, scale});
    piece->set_meta("qbk_loose_scale_aaa", scale);
    show_piece_word_in_place(piece);
}

// Puts the other loose pieces back to their resting level first, so only this one stands at the
// drag level. Locked pieces keep the level they got when they locked.
void PuzzleBoard::raise_free_piece_front(QBKPuzzlePiece* piece) {
    if (!is_live_piece(piece) || piece->locked) return;
    for (const auto& ref : pieces) {
        QBKPuzzlePiece* other = ref.get();
        if (!is_live_piece(other) || other->locked) continue;
        other->set_z_as_relative(false);
        other->set_z_index(resting_z(other));
    }
    piece->set_z_as_relative(false);
    piece->set_z_index(aaa_drag_piece_z_index);
    if (eng::Node2D* layer = pieces_root_.get(); layer && piece->get_parent() == layer) layer->move_child(piece, -1);
}

void PuzzleBoard::opening_set_touch_brighten(QBKPuzzlePiece* piece) {
    if (!piece) return;
    if (!eng::contains(eng::to_lower(eng::trim(get_current_image_path())), kOpeningSetPictureMarker)) return;
    // A press during a running glow returns to the tint from before the first press.
    const eng::Color base = piece->get_meta("qbk_glow_base_tint", piece->get_modulate()).as_color();
    // Stored before the tint changes, so a second press during the glow reads this value and not
    // the brightened one.
    piece->set_meta("qbk_glow_base_tint", base);
    piece->set_modulate({1.28, 1.22, 1.05, 1.0});
    auto tween = piece->create_piece_tween();
    tween->tween_property(piece, "modulate", base, 0.34);
    const eng::WeakRef<QBKPuzzlePiece> weak(piece);
    // The piece may be freed before the glow ends, hence the weak reference. Removing the stored
    // tint lets the next press read the piece's current one; if a new press kills this tween
    // first, the stored tint stays and is used again.
    tween->tween_callback(eng::Callable::from(this, [weak] {
        if (QBKPuzzlePiece* p = weak.get()) p->remove_meta("qbk_glow_base_tint");
    }));
    log("[PuzzleBoard] OPENING SET TOUCH GLOW AAA -> piece=" + piece->get_name() + " path=" + get_current_image_path());
}

// Mouse and touch share one press path, and the drag fields remember which of them started it.
// Movement of the finger is only recorded here; this handler does not move the piece along.
void PuzzleBoard::on_piece_gui_input(const eng::Ref<eng::InputEvent>& event, QBKPuzzlePiece* piece) {
    if (!event) return;
    if (!is_live_piece(piece) || piece->locked) {
        // The release branches below, which normally cancel the long press, are not reached for a
        // locked or dead piece, so it is cancelled here.
        other_half(contract::_cancel_dictionary_press);
        return;
    }
    const auto mouse = std::dynamic_pointer_cast<eng::InputEventMouseButton>(event);
    const auto touch = std::dynamic_pointer_cast<eng::InputEventScreenTouch>(event);
    const bool left_mouse = mouse && mouse->button_index == eng::MouseButton::Left;
    if ((left_mouse && mouse->pressed) || (touch && touch->pressed)) {
        // From now on the pointer moves the piece: a shake or a way back still
        // running would pull it away from the pointer, or off its home once it locks.
        piece->kill_piece_tweens();
        dragging_ = true;
        drag_piece_ = piece;
        // In the pieces layer's coordinates, and taken before the change of size below shifts the
        // piece.
        piece->drag_start_global = piece->get_position();
        const eng::Vector2 pointer =
            pointer_in_layer(mouse ? mouse->global_position : touch->global_position);
        // A piece drawn larger loose takes its cell's size in the hand, the
        // point taken staying under the finger.
        const double loose = std::abs(piece->get_scale().x);
        // At loose scale 1.5, with the piece at (150, 80) and the pointer at (300, 200), the
        // distance (150, 120) shrinks to (100, 80) and the piece moves to (200, 120). This needs
        // the old scale, so it comes before set_scale.
        if (loose > 0.0 && loose != 1.0) piece->set_position(pointer - (pointer - piece->get_position()) / loose);
        piece->set_scale({1, 1});
        show_piece_word_in_place(piece);
        raise_free_piece_front(piece);
        // Measured after the shift above; the offset from before it would make the piece jump once
        // it follows the pointer.
        drag_offset_ = pointer - piece->get_position();
        drag_pointer_pos_ = pointer;
        drag_using_touch_ = bool(touch);
        // Release and drag events are matched against this index, so a second finger neither
        // steers nor drops the piece. -1 stands for no touch.
        drag_touch_id_ = touch ? touch->index : -1;
        other_half(contract::_start_dictionary_press, piece, pointer, drag_touch_id_);
        if (eng::Node2D* layer = pieces_root_.get(); layer && piece->get_parent() == layer) layer->move_child(piece, -1);
        other_half(contract::_play_click);
        opening_set_touch_brighten(piece);
        piece->accept_event();
        return;
    }
    if (left_mouse && !mouse->pressed) {
        // A mouse release is ignored while a touch holds the piece, so only the finger that took
        // it can drop it.
        if (drag_piece_.get() == piece && !drag_using_touch_) drop_piece(piece, "mouse_release");
        other_half(contract::_cancel_dictionary_press);
        return;
    }
    if (touch && !touch->pressed) {
        if (drag_using_touch_ && touch->index == drag_touch_id_ && drag_piece_.get() == piece) {
            drop_piece(piece, "touch_release");
        }
        other_half(contract::_cancel_dictionary_press);
        return;
    }
    if (const auto drag = std::dynamic_pointer_cast<eng::InputEventScreenDrag>(event)) {
        if (drag_using_touch_ && drag_piece_.get() == piece && drag->index == drag_touch_id_) {
            drag_pointer_pos_ = pointer_in_layer(drag->global_position);
        }
    }
}

// The snap comes first because it decides whether the piece locks; keep_free_pieces_pickable then
// does nothing for a locked one. The notification follows both, so it reports the outcome of the
// drop, and the drag fields are cleared last.
void PuzzleBoard::drop_piece(QBKPuzzlePiece* piece, const char* reason) {
    dragging_ = false;
    try_snap_piece(piece);
    keep_free_pieces_pickable(piece);
    other_half(contract::_qbk_notify_runtime_state_changed_aaa, std::string(reason));
    drag_piece_.reset();
    drag_using_touch_ = false;
    drag_touch_id_ = -1;
}

// A drop counts as a hit when it is close to home, or when it lies correctly relative to a locked
// piece. Anything else is pushed off.
void PuzzleBoard::try_snap_piece(QBKPuzzlePiece* piece) {
    if (!is_live_piece(piece)) return;
    const eng::Vector2 position = piece->get_position();
    if (position.distance_to(piece->home_pos) <= drag_distances.snap_dist_target) {
        attempt_piece_lock(piece, piece->home_pos);
        return;
    }
    prune_dead_piece_refs();
    for (const auto& ref : pieces) {
        QBKPuzzlePiece* other = ref.get();
        if (other == piece || !is_live_piece(other) || !other->locked) continue;
        // With homes (200, 100) and (100, 100), expected is (100, 0). A drop at (212, 104) beside
        // a neighbour at home gives (112, 4), about 12.6 off. For a neighbour at home this equals
        // the distance to the piece's own home; it differs while the neighbour is still gliding.
        const eng::Vector2 expected = piece->home_pos - other->home_pos;
        const eng::Vector2 current = position - other->get_position();
        if (expected.distance_to(current) <= drag_distances.snap_dist_neighbor) {
            // The return must follow at once: locking reaches prune_dead_piece_refs through
            // is_puzzle_complete, which may invalidate this loop's iterators.
            attempt_piece_lock(piece, piece->home_pos);
            return;
        }
    }
    // Pushed first and checked against the screen second, as the push itself can carry the piece
    // over the edge.
    repulse_away(piece, find_best_repulse_source(piece));
    keep_free_piece_on_screen(piece);
}

// The pointer may leave the window while it holds a piece, and a push may go
// past the edge: a missed piece that reaches past the screen is brought back
// inside, or it could never be picked up again.
void PuzzleBoard::keep_free_piece_on_screen(QBKPuzzlePiece* piece) {
    if (!is_live_piece(piece) || piece->locked) return;
    const eng::Vector2 screen = device_profile().viewport;
    const eng::Rect2 rect = piece_rect(piece);
    // Tested against the bare screen edge, while the clamp uses margins: with a gap of 10, a piece
    // at x = 2 stays where it is, but one at x = -1 goes to 10.
    const bool inside = rect.position.x >= 0.0 && rect.position.y >= 0.0 && rect.end().x <= screen.x &&
                        rect.end().y <= screen.y;
    if (inside) return;
    piece->set_position(clamp_free_piece(piece, piece->get_position()));
}

// A piece dropped in the right place may still be refused. It then goes through the rejection
// alone, since try_snap_piece returns without the push.
void PuzzleBoard::attempt_piece_lock(QBKPuzzlePiece* piece, eng::Vector2 target) {
    if (can_piece_lock_now(piece)) {
        lock_piece(piece, target);
    } else {
        reject_out_of_order_piece(piece);
    }
}

// All marks of a locked piece are set before any motion starts, so it can't be picked up during
// its glide. What follows a lock (sounds, rewards, completion) waits in on_piece_locked for the
// arrival.
void PuzzleBoard::lock_piece(QBKPuzzlePiece* piece, eng::Vector2 target) {
    if (!is_live_piece(piece)) return;
    piece->set_z_as_relative(false);
    piece->set_z_index(eng::clamp_value(aaa_locked_piece_z_index + piece->piece_id, -4096, 4096));
    piece->set_locked(true);
    // Presses pass through a locked piece to whatever lies behind it.
    piece->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    piece->set_meta(contract::target_position, target);
    piece->set_scale({1, 1});
    // Must come after set_locked, because the check counts this piece too.
    if (is_puzzle_complete()) keep_finished_board_flat();
    if (!qbk_enable_premium_snap_motion) {
        piece->set_position(target);
        on_piece_locked(piece);
        return;
    }
    // A short glide home; the piece is locked from its start.
    auto tween = piece->create_piece_tween();
    tween->tween_property(piece, "position", target, std::max(0.055, qbk_smooth_snap_time_sec_aaa))
        .set_trans(eng::TransitionType::Cubic)
        .set_ease(eng::EaseType::Out);
    const eng::WeakRef<QBKPuzzlePiece> weak(piece);
    // Remembers the latest piece to start its glide; celebration_due reads it.
    gliding_home_ = weak;
    // The weak reference yields null if the piece is freed on the way, which on_piece_locked
    // accepts. A press can't stop the glide and lose this call, as on_piece_gui_input returns for
    // locked pieces before it kills tweens.
    tween->tween_callback(eng::Callable::from(this, [this, weak] { on_piece_locked(weak.get()); }));
}

// True only between the lock of the last piece and the end of its glide: a live tween, all pieces
// locked and the completion effects not yet played.
bool PuzzleBoard::celebration_due() {
    QBKPuzzlePiece* gliding = gliding_home_.get();
    return !completion_fx_played_ && gliding != nullptr && gliding->live_tween_count() > 0 && is_puzzle_complete();
}

void PuzzleBoard::on_piece_locked(QBKPuzzlePiece* piece) {
    if (!is_live_piece(piece)) return;
    other_half(contract::_play_snap_click);
    other_half(contract::_qbk_piece_snap_micro_burst_aaa, piece);
    other_half(contract::_trigger_piece_reward, piece);
    notify_controller_hook(game::hub::contract::aaa_register_correct_action,
                           "[PuzzleBoardEconomy] correct action notified");
    handle_piece_word_lock(piece);
    if (is_puzzle_complete()) {
        other_half(contract::_play_applause);
        handle_sentence_complete();
    }
}

// Goes by the locked flags, not by positions, so a piece still gliding home already counts.
bool PuzzleBoard::is_puzzle_complete() {
    prune_dead_piece_refs();
    // Without this an empty board would pass the loop below and count as finished.
    if (pieces.empty()) return false;
    for (const auto& ref : pieces) {
        QBKPuzzlePiece* piece = ref.get();
        if (!is_live_piece(piece) || !piece->locked) return false;
    }
    return true;
}

// The nearest locked piece, measured corner to corner; with none locked, the middle of the board,
// so a first miss is pushed outward from there.
eng::Vector2 PuzzleBoard::find_best_repulse_source(QBKPuzzlePiece* piece) {
    eng::Vector2 source = board_top_left + get_board_draw_size() / 2.0;
    if (!is_live_piece(piece)) return source;
    prune_dead_piece_refs();
    double best = -1.0;
    for (const auto& ref : pieces) {
        QBKPuzzlePiece* other = ref.get();
        if (other == piece || !is_live_piece(other) || !other->locked) continue;
        const double d = piece->get_position().distance_to(other->get_position());
        if (best < 0.0 || d < best) {
            best = d;
            source = other->get_position();
        }
    }
    return source;
}

// The closer the drop, the harder the push; beyond the radius nothing moves. With a radius of 100
// and pushes from 20 to 60, a drop 25 away moves by 60 - 40 * 0.25 = 50.
void PuzzleBoard::repulse_away(QBKPuzzlePiece* piece, eng::Vector2 source) {
    if (!is_live_piece(piece)) return;
    const eng::Vector2 position = piece->get_position();
    const double d = position.distance_to(source);
    if (d > drag_distances.repulse_radius) return;
    // A drop exactly on the source has no direction and would divide by zero, so it goes to the
    // right.
    const eng::Vector2 direction = d > 0.0 ? (position - source) / d : eng::Vector2(1, 0);
    const double nearness = eng::clamp_value(d / drag_distances.repulse_radius, 0.0, 1.0);
    const double length = repulse_max_push + (repulse_min_push - repulse_max_push) * nearness;
    piece->set_position(position + direction * length);
}

// Moves only the released piece, never those it overlaps, until no loose piece shares more than
// the tolerated part with it or the passes run out. The switch also covers the return to loose
// size and the settling at the end.
void PuzzleBoard::keep_free_pieces_pickable(QBKPuzzlePiece* released) {
    if (!qbk_anti_trap_half_visible_enabled_aaa || !is_live_piece(released) || released->locked) return;
    rest_loose_piece(released);
    prune_dead_piece_refs();
    const double tolerated = eng::clamp_value(qbk_free_piece_max_overlap_ratio_aaa, 0.35, 0.8);
    const double gap = std::max(4.0, qbk_anti_trap_gap_px_aaa);
    const int passes = std::max(1, qbk_anti_trap_max_passes_aaa);
    for (int pass = 0; pass < passes; ++pass) {
        bool moved = false;
        eng::Rect2 mine = piece_rect(released);
        for (const auto& ref : pieces) {
            QBKPuzzlePiece* other = ref.get();
            if (other == released || !is_live_piece(other) || other->locked) continue;
            const eng::Rect2 theirs = piece_rect(other);
            const double ratio = overlap_ratio(mine, theirs);
            if (ratio <= tolerated) continue;
            const eng::Vector2 delta = mine.center() - theirs.center();
            // For two pieces 100 wide, a tolerance of 0.6 and a gap of 10, the shift is 100 * 0.4
            // + 10 = 50, which from level centres leaves half covered, under the limit.
            const double need_x = std::max(gap, std::min(mine.size.x, theirs.size.x) * (1.0 - tolerated) + gap);
            const double need_y = std::max(gap, std::min(mine.size.y, theirs.size.y) * (1.0 - tolerated) + gap);
            const int tie = released->piece_id + pass;
            const eng::Vector2 position = released->get_position();
            // Goes along the axis on which the centres already lie further apart.
            const bool horizontal = std::abs(delta.x) >= std::abs(delta.y);
            const eng::Vector2 shift = horizontal ? eng::Vector2(sign_of(delta.x, tie) * need_x, 0)
                                                  : eng::Vector2(0, sign_of(delta.y, tie) * need_y);
            eng::Vector2 candidate = clamp_free_piece(released, position + shift);
            // Hardly any movement means that the screen edge stopped the shift, so the other axis
            // is tried.
            if (candidate.distance_to(position) < gap / 2.0) {
                const eng::Vector2 other_axis = horizontal ? eng::Vector2(0, (delta.y >= 0 ? 1.0 : -1.0) * need_y)
                                                           : eng::Vector2((delta.x >= 0 ? 1.0 : -1.0) * need_x, 0);
                candidate = clamp_free_piece(released, position + other_axis);
            }
            released->set_position(candidate);
            raise_free_piece_front(released);
            // The remaining pieces of this pass must be compared with the new place.
            mine = piece_rect(released);
            moved = true;
            log("[PuzzleBoard] ANTI-TRAP HALF-VISIBLE AAA -> released=" + released->get_name() + " other=" +
                other->get_name() + " overlap=" + eng::real_to_text(std::round(ratio * 100.0) / 100.0));
        }
        // One move can bury the piece under another neighbour, so only a pass without any move
        // ends the search early; the pass limit stops it from swinging between two neighbours for
        // ever.
        if (!moved) break;
    }
    settle_loose_piece(released);
}

// The last step for a loose piece. Where the words do not lie apart, it keeps the level it already
// has, so a piece just raised stays on top.
void PuzzleBoard::settle_loose_piece(QBKPuzzlePiece* piece) {
    if (!is_live_piece(piece) || piece->locked) return;
    keep_free_piece_off_controls(piece);
    keep_word_on_screen(piece);
    // Where the words lie apart, a piece let go goes back under the words.
    if (words_lie_apart()) piece->set_z_index(resting_z(piece));
}

// A loose piece never rests over a button, the HUD strip, the coin counter or
// the status line, where it would hide them and a tap meant for the piece
// could press the control: where a drop, a way back or the separation above
// leaves it there, it goes to the nearest free place beside the picture.
void PuzzleBoard::keep_free_piece_off_controls(QBKPuzzlePiece* piece) {
    if (live_screen_.empty() || !is_live_piece(piece) || piece->locked) return;
    const eng::Rect2 rect = piece_rect(piece);
    if (!over_controls(live_screen_, rect)) return;
    // Where the words lie apart, a piece without a word rests under the words' pieces.
    const bool under_words = words_lie_apart() && piece->text_label.get() == nullptr;
    // others holds every other loose piece; above holds those of them with a word that would be
    // drawn over this one, and stays empty unless this piece rests under the words.
    std::vector<eng::Rect2> others, above;
    for (const auto& ref : pieces) {
        QBKPuzzlePiece* other = ref.get();
        if (other == piece || !is_live_piece(other) || other->locked) continue;
        others.push_back(piece_rect(other));
        if (under_words && other->text_label.get() != nullptr) above.push_back(others.back());
    }
    // The same limits as in keep_free_pieces_pickable, so both steps agree on how much overlap is
    // too much.
    const double tolerated = eng::clamp_value(qbk_free_piece_max_overlap_ratio_aaa, 0.35, 0.8);
    const std::optional<eng::Vector2> place = free_place_near(live_screen_, {board_top_left, get_board_draw_size()},
                                                              live_fit_.preview, rect.size, rect.position, others,
                                                              tolerated, above);
    // With no free place found, the piece stays where it is.
    if (!place) return;
    piece->set_position(*place);
    log("[PuzzleBoard] LOOSE PIECE OFF CONTROLS -> piece=" + piece->get_name() + " at=" + eng::variant_to_text(*place));
}

// Gathers where each locked piece is and where it belongs, since the two differ during a glide,
// and leaves the calculation to drag_magnet_step. The result is written straight to the piece's
// position.
void PuzzleBoard::apply_drag_piece_magnet(double delta, QBKPuzzlePiece* piece) {
    if (!is_live_piece(piece) || piece->locked) return;
    prune_dead_piece_refs();
    std::vector<LockedNeighbour> locked;
    for (const auto& ref : pieces) {
        QBKPuzzlePiece* other = ref.get();
        if (other == piece || !is_live_piece(other) || !other->locked) continue;
        locked.push_back({other->get_position(), other->home_pos});
    }
    piece->set_position(drag_magnet_step(piece->get_position(), piece->home_pos, locked, delta,
                                         {drag_distances.magnet_dist_target, magnet_max_step}));
}

}  // namespace game::board
