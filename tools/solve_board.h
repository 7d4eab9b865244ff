// Solving the live board as a player does: each loose piece dragged with the
// mouse from where it lies to its home, one after another.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/input/pointer_events.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/board/puzzle_board.h"
#include "game/board/puzzle_piece.h"

namespace tools {

// The board mounted in the live puzzle host, or null.
inline game::board::PuzzleBoard* live_board(eng::SceneTree& tree) {
    eng::Node* host = tree.get_root()->find_child("LivePuzzleForeground");
    return host ? dynamic_cast<game::board::PuzzleBoard*>(host->find_child("PuzzleBoard", false)) : nullptr;
}

// Where to take hold of a piece: its middle, or a corner when the MUSIC
// button lies over the middle.
inline eng::Vector2 grab_point(const game::board::QBKPuzzlePiece& piece, const eng::Control* covering) {
    if (covering == nullptr) return piece.get_size() * 0.5;
    const eng::Rect2 covered = covering->get_global_rect();
    for (const eng::Vector2 part : {eng::Vector2(0.5, 0.5), eng::Vector2(0.2, 0.2), eng::Vector2(0.8, 0.2),
                                    eng::Vector2(0.2, 0.8), eng::Vector2(0.8, 0.8)}) {
        const eng::Vector2 grab = piece.get_size() * part;
        if (!covered.has_point(piece.get_global_transform_with_canvas().xform(grab))) return grab;
    }
    return piece.get_size() * 0.5;
}

// Returns how many pieces were dropped home; nothing without a live board.
inline int solve_live_board(eng::SceneTree& tree, eng::HeadlessLoop& loop) {
    game::board::PuzzleBoard* board = live_board(tree);
    if (board == nullptr) return 0;
    const auto* music = dynamic_cast<const eng::Control*>(tree.get_root()->find_child("QuillbrookMusicToggleButton"));
    std::vector<game::board::QBKPuzzlePiece*> loose;
    for (const auto& ref : board->pieces) {
        if (ref && !ref->locked) loose.push_back(ref.get());
    }
    std::ranges::sort(loose, {}, &game::board::QBKPuzzlePiece::piece_id);
    for (game::board::QBKPuzzlePiece* piece : loose) {
        piece->set_z_index(eng::CanvasItem::kZMax);
        const eng::Vector2 grab = grab_point(*piece, music);
        const eng::Vector2 from = piece->get_global_transform_with_canvas().xform(grab);
        const eng::Vector2 to = board->get_global_transform_with_canvas().xform(piece->home_pos + grab);
        tree.push_input(eng::InputEventMouseButton::make(from, eng::MouseButton::Left, true));
        loop.step();
        tree.push_input(eng::InputEventMouseMotion::make(to, to - from, eng::mouse_button_mask_bit(eng::MouseButton::Left)));
        loop.step();
        tree.push_input(eng::InputEventMouseButton::make(to, eng::MouseButton::Left, false));
        loop.step();
        loop.advance_seconds(0.07);
    }
    return int(loose.size());
}

}  // namespace tools
