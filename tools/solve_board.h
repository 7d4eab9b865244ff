// Solving the live board as a player does: each loose piece dragged with the
// mouse from a point where a press takes it (not a piece or a button over
// it) to its home, one after another, words in sentence order.
#pragma once

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/input/pointer_events.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/gui_dispatch.h"
#include "game/board/puzzle_board.h"
#include "game/board/puzzle_piece.h"

namespace tools {

// The board mounted in the live puzzle host, or null.
inline game::board::PuzzleBoard* live_board(eng::SceneTree& tree) {
    eng::Node* host = tree.get_root()->find_child("LivePuzzleForeground");
    return host ? dynamic_cast<game::board::PuzzleBoard*>(host->find_child("PuzzleBoard", false)) : nullptr;
}

// The first point of a grid over the piece's image where the dispatch hands
// a press to the piece itself, in window pixels; nothing when none does.
inline std::optional<eng::Vector2> visible_point(eng::SceneTree& tree, game::board::QBKPuzzlePiece* piece) {
    const eng::Rect2 rect = piece->get_global_rect();
    for (int gy = 1; gy < 12; ++gy) {
        for (int gx = 1; gx < 12; ++gx) {
            const eng::Vector2 point = rect.position + eng::Vector2(rect.size.x * gx / 12, rect.size.y * gy / 12);
            if (eng::gui::control_at(tree, point) == piece) return point;
        }
    }
    return std::nullopt;
}

// The loose pieces in the order a player drops them: the words in sentence
// order, then the pieces without a word.
inline std::vector<game::board::QBKPuzzlePiece*> pieces_in_solving_order(const game::board::PuzzleBoard& board) {
    std::vector<game::board::QBKPuzzlePiece*> loose;
    for (const auto& ref : board.pieces) {
        if (ref && !ref->locked) loose.push_back(ref.get());
    }
    std::ranges::sort(loose, [](const auto* a, const auto* b) {
        const int wa = a->piece_order_index < 0 ? 1 << 20 : a->piece_order_index;
        const int wb = b->piece_order_index < 0 ? 1 << 20 : b->piece_order_index;
        return wa != wb ? wa < wb : a->piece_id < b->piece_id;
    });
    return loose;
}

// One press, one move and one release, a frame each, from `from` to the
// piece's home; false when no point of the piece can be taken hold of.
inline bool drag_piece_home(eng::SceneTree& tree, eng::HeadlessLoop& loop, game::board::PuzzleBoard& board,
                            game::board::QBKPuzzlePiece* piece) {
    const std::optional<eng::Vector2> from = visible_point(tree, piece);
    if (!from) return false;
    const eng::Vector2 grab = *from - piece->get_global_position();
    const eng::Vector2 to = board.get_global_transform_with_canvas().xform(piece->home_pos) + grab;
    tree.push_input(eng::InputEventMouseButton::make(*from, eng::MouseButton::Left, true));
    loop.step();
    tree.push_input(eng::InputEventMouseMotion::make(to, to - *from, eng::mouse_button_mask_bit(eng::MouseButton::Left)));
    loop.step();
    tree.push_input(eng::InputEventMouseButton::make(to, eng::MouseButton::Left, false));
    loop.step();
    loop.advance_seconds(0.07);
    return true;
}

// A point where a press takes the loose piece that carries `word`, in window
// pixels; nothing when no such piece can be taken hold of.
inline std::optional<eng::Vector2> loose_word_point(eng::SceneTree& tree, std::string_view word) {
    game::board::PuzzleBoard* board = live_board(tree);
    if (board == nullptr) return std::nullopt;
    for (const auto& ref : board->pieces) {
        if (!ref || ref->locked || !ref->text_label.get() || ref->text_label.get()->get_text() != word) continue;
        if (const auto point = visible_point(tree, ref.get())) return point;
    }
    return std::nullopt;
}

// Drops at most `limit` pieces home (all without a limit); returns how many
// were dragged. Nothing without a live board.
inline int solve_live_board(eng::SceneTree& tree, eng::HeadlessLoop& loop, int limit = -1) {
    game::board::PuzzleBoard* board = live_board(tree);
    if (board == nullptr) return 0;
    int dragged = 0;
    const auto room_left = [&] { return limit < 0 || dragged < limit; };
    for (game::board::QBKPuzzlePiece* piece : pieces_in_solving_order(*board)) {
        if (!room_left()) break;
        if (piece->locked) continue;
        if (drag_piece_home(tree, loop, *board, piece)) {
            ++dragged;
            continue;
        }
        // Covered by the pile: as a player clears it, the loose pieces
        // without a word (which lock in any order) go home first.
        for (game::board::QBKPuzzlePiece* other : pieces_in_solving_order(*board)) {
            if (room_left() && other->piece_order_index < 0 && drag_piece_home(tree, loop, *board, other)) ++dragged;
        }
        if (room_left() && !piece->locked && drag_piece_home(tree, loop, *board, piece)) ++dragged;
    }
    return dragged;
}

}  // namespace tools
