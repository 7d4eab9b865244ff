/*
 * Cuts a picture into a grid of draggable pieces, scrambles them over the slots and locks each one
 * when it is dropped near its own slot. attach() supplies the widgets and must come before
 * build(), which creates slots and pieces and gives each piece a callback into on_piece_input(); a
 * release there leads to try_snap(). pieces_ and locked_ are indexed by piece number, while order_
 * is indexed by slot: order_[0] == 5 means piece 5 starts in slot 0, though its home is slot 5.
 * Widgets and pieces are held by weak references, so they are checked before use.
 */
#include "game/review/review_replay.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/format.h"
#include "engine/input/pointer_events.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "engine/ui/color_rect.h"

namespace game::review {

namespace {

const eng::Color slot_colour{1.0, 0.86, 0.1, 0.1};
const eng::Color resting_tint{0.94, 0.94, 0.94, 1.0};
const eng::Color full_colour{1.0, 1.0, 1.0, 1.0};
const eng::Color rejected_colour{1.0, 0.42, 0.42, 1.0};
// With 12 pieces, resting ones take levels 20 to 31 and locked ones 100 to 111, so the bands never
// mix and a dragged piece at 999 is above both.
constexpr int resting_level = 20, dragged_level = 999, locked_level = 100;
constexpr double rejected_seconds = 0.16;

std::string two_digits(int n) { return eng::format("%02d", n); }

}  // namespace

void ReplayPiece::_draw() {
    if (texture) draw_texture_rect_region(texture, eng::Rect2({0, 0}, get_size()), region);
}

void ReplayPiece::_gui_input(eng::InputEvent& event) {
    if (on_input) on_input(event);
}

void ReviewReplay::attach(eng::Control* panel, eng::Control* board, eng::Label* status) {
    panel_ = panel;
    board_ = board;
    status_ = status;
}

void ReviewReplay::show_nothing() {
    if (panel_) panel_->hide();
    if (status_) status_->set_text(std::string(replay_no_snapshot_text));
}

void ReviewReplay::build(const eng::Ref<eng::Texture2D>& picture, std::int64_t seed, eng::Vector2 target_size) {
    eng::Control* panel = panel_.get();
    eng::Control* board = board_.get();
    // Checked before anything is touched: without a picture or a live widget, the replay already
    // on the board stays as it was.
    if (!picture || panel == nullptr || board == nullptr) return;
    panel->show();
    panel->set_custom_minimum_size(target_size);
    panel->set_size(target_size);
    const eng::Vector2 board_size = replay_board_size(target_size);
    board->set_custom_minimum_size(board_size);
    board->set_size(board_size);
    for (eng::Node* child : board->get_children()) child->queue_free();
    // Both lists get their full size before any piece exists, so every piece number is a valid
    // index in either. Resetting dragged_ to -1 ends a drag that was under way on the old pieces.
    pieces_.assign(replay_piece_count, {});
    locked_.assign(replay_piece_count, false);
    dragged_ = -1;

    geometry_ = replay_geometry(board_size, picture->get_size());
    // Measured in picture pixels, unlike geometry_, which is in board pixels. An 800 x 600 picture
    // in 4 columns and 3 rows gives cells of 200 x 200.
    const eng::Vector2 cell = picture->get_size() / eng::Vector2{double(replay_cols), double(replay_rows)};
    for (int s = 0; s < replay_piece_count; ++s) {
        auto* slot = new eng::ColorRect();
        slot->set_name("ReviewTarget_" + two_digits(s));
        slot->set_color(slot_colour);
        // Slots let the mouse through; only pieces take input.
        slot->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
        slot->set_position(geometry_.slots[std::size_t(s)]);
        slot->set_size(geometry_.piece_size - eng::Vector2{1, 1});
        board->add_child(slot);
    }
    order_.resize(replay_piece_count);
    std::iota(order_.begin(), order_.end(), 0);
    replay_scramble(order_, seed);
    for (int s = 0; s < replay_piece_count; ++s) {
        const int p = order_[std::size_t(s)];
        auto* piece = new ReplayPiece();
        piece->set_name("ReviewDragPiece_" + two_digits(p));
        piece->texture = picture;
        // The piece number gives the cell, row by row. With 4 columns, piece 6 is column 2, row 1,
        // so in a picture with 200 x 200 cells its region starts at (400, 200).
        piece->region = eng::Rect2(eng::Vector2{double(p % replay_cols), double(p / replay_cols)} * cell, cell);
        piece->set_position(geometry_.slots[std::size_t(s)]);
        piece->set_size(geometry_.piece_size);
        piece->set_self_modulate(resting_tint);
        piece->set_z_index(resting_level + s);
        piece->set_mouse_filter(eng::Control::MOUSE_FILTER_STOP);
        // The piece number is captured by value, so each callback keeps its own after the loop has
        // moved on.
        piece->on_input = [this, p](eng::InputEvent& event) { on_piece_input(p, event); };
        board->add_child(piece);
        pieces_[std::size_t(p)] = piece;
    }
    update_status();
}

// Null before the first build, for an index out of range, and for a piece that has been freed.
ReplayPiece* ReviewReplay::piece(int piece_index) const {
    if (piece_index < 0 || piece_index >= int(pieces_.size())) return nullptr;
    return pieces_[std::size_t(piece_index)].get();
}

int ReviewReplay::locked_count() const { return int(std::count(locked_.begin(), locked_.end(), true)); }

void ReviewReplay::on_piece_input(int piece_index, eng::InputEvent& event) {
    ReplayPiece* piece = this->piece(piece_index);
    // piece() has already checked the index, and locked_ is as long as pieces_, so reading locked_
    // here stays in range.
    if (piece == nullptr || locked_[std::size_t(piece_index)]) return;
    if (auto* button = dynamic_cast<eng::InputEventMouseButton*>(&event)) {
        if (button->get_button_index() != eng::MouseButton::Left) return;
        if (button->is_pressed()) {
            dragged_ = piece_index;
            piece->set_z_index(dragged_level);
            piece->set_self_modulate(full_colour);
        } else if (dragged_ == piece_index) {
            dragged_ = -1;
            try_snap(piece_index);
        }
    } else if (auto* motion = dynamic_cast<eng::InputEventMouseMotion*>(&event)) {
        // Motion counts only between a left press and its release on this same piece; mere
        // hovering moves nothing.
        if (dragged_ == piece_index) piece->set_position(piece->get_position() + motion->get_relative());
    }
}

void ReviewReplay::try_snap(int piece_index) {
    ReplayPiece* piece = this->piece(piece_index);
    if (piece == nullptr) return;
    const eng::Vector2 home = geometry_.slots[std::size_t(piece_index)];
    const eng::Vector2 offset = piece->get_position() - home;
    // The reach is 42% of the longer side. For a 100 x 80 piece that is 42 pixels: an offset of
    // (30, 29) is about 41.7 away and snaps, (30, 30) is about 42.4 away and is rejected.
    const double snap_distance = std::max(piece->get_size().x, piece->get_size().y) * 0.42;
    if (std::hypot(offset.x, offset.y) <= snap_distance) {
        piece->set_position(home);
        piece->set_self_modulate(full_colour);
        // A locked piece stops taking the mouse, so it no longer blocks a loose piece beneath it.
        piece->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
        piece->set_z_index(locked_level + piece_index);
        locked_[std::size_t(piece_index)] = true;
        update_status();
        return;
    }
    piece->set_self_modulate(rejected_colour);
    if (status_) status_->set_text("Move each piece onto its matching place.");
    // The timer comes from the scene tree, so a piece outside it gets no timer.
    if (!piece->is_inside_tree()) return;
    const eng::WeakRef<ReplayPiece> weak = piece;
    auto timer = piece->get_tree()->create_timer(rejected_seconds);
    timer->connect(eng::signals::timeout, eng::Callable::from(piece, [this, weak, piece_index] {
        ReplayPiece* still = weak.get();
        // Much can happen before the timeout: the piece may be freed, locked by a second drop, or
        // replaced by a new build() under the same number. The tint is reset only if none of these
        // did.
        if (still != nullptr && piece_index < int(locked_.size()) && !locked_[std::size_t(piece_index)] &&
            this->piece(piece_index) == still) {
            still->set_self_modulate(resting_tint);
        }
    }));
}

void ReviewReplay::update_status() {
    eng::Label* status = status_.get();
    if (status == nullptr) return;
    const int locked = locked_count();
    status->set_text(locked == replay_piece_count
                         ? std::string("Review puzzle solved again. Learning replay only.")
                         : eng::format("Drag Review Puzzle pieces to their places • %d/%d", locked, replay_piece_count));
}

}  // namespace game::review
