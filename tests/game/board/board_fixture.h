// A real board in the live puzzle host of a headless tree, driven by the
// frame loop and the real input dispatch.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/pointer_events.h"
#include "engine/render/viewport.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "game/board/puzzle_board.h"

namespace board_test {

using game::board::PuzzleBoard;
using game::board::QBKPuzzlePiece;

class BoardFixture : public ::testing::Test {
protected:
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    eng::Node* runtime_root = nullptr;
    eng::Control* host = nullptr;
    PuzzleBoard* board = nullptr;
    eng::Label* progress = nullptr;

    explicit BoardFixture(eng::Vector2i screen = {1920, 1080}) {
        if (auto* viewport = dynamic_cast<eng::Viewport*>(tree.get_root())) viewport->set_size(screen);
    }

    // The host's progress label, which the board finds by name.
    void add_progress_label() {
        progress = new eng::Label();
        progress->set_name("EducationalProgressLabel");
        tree.get_root()->add_child(progress);
    }

    // The live puzzle host under the runtime root, where the home controller puts the board.
    void add_live_host() {
        runtime_root = new eng::Node();
        runtime_root->set_name("StarlingmoorRuntimeRoot");
        tree.get_root()->add_child(runtime_root);
        host = new eng::Control();
        host->set_name("LivePuzzleForeground");
        host->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
        host->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT);
        runtime_root->add_child(host);
    }

    // A board that logs nothing, not yet in the tree; pieces appear in place
    // at once unless a test switches the cinematic polish back on.
    static PuzzleBoard* new_quiet_board() {
        auto* quiet = new PuzzleBoard();
        quiet->qbk_enable_global_aaa_cinematic_polish = false;
        quiet->set_name("PuzzleBoard");
        quiet->debug_prints = false;
        quiet->qbk_build_timing_log_enabled_aaa = false;
        quiet->qbk_top_anchor_crop_debug_aaa = false;
        return quiet;
    }

    // Mounts a board in the live host, and lets it start.
    PuzzleBoard* mount_board() {
        add_live_host();
        board = new_quiet_board();
        host->add_child(board);
        loop.step_frames(2);
        return board;
    }

    // A sentence puzzle of the given piece count on the packaged picture.
    void build(int piece_count, const std::vector<std::string>& tokens, const std::string& style = "classic") {
        eng::Array token_list;
        std::string sentence;
        for (const std::string& token : tokens) {
            token_list.push_back(token);
            sentence += (sentence.empty() ? "" : " ") + token;
        }
        board->set_generated_payload(eng::Dictionary{{"sentence_text", sentence}, {"word_tokens", token_list}});
        board->qbk_apply_visual_config(eng::Dictionary{{"piece_count", piece_count}, {"piece_style", style}}, false);
        board->build_puzzle();
        loop.step();
    }

    QBKPuzzlePiece* piece_with_id(int id) const {
        for (const auto& ref : board->pieces) {
            if (QBKPuzzlePiece* p = ref.get(); p && p->piece_id == id) return p;
        }
        return nullptr;
    }

    // Screen point of a piece's local point (the board sits at the host's origin).
    eng::Vector2 screen_of(QBKPuzzlePiece* piece, eng::Vector2 local) const {
        return piece->get_global_transform_with_canvas().xform(local);
    }

    void send(const std::shared_ptr<eng::InputEvent>& event) {
        tree.push_input(event);
        loop.step();
    }

    // Presses the mouse on the middle of the piece's cell, moves it so the
    // piece's corner lands on `to`, releases it there and lets a lock finish.
    void drag_piece_to(QBKPuzzlePiece* piece, eng::Vector2 to) {
        // Loose pieces may start overlapping: make sure this one is on top.
        piece->set_z_index(eng::CanvasItem::kZMax);
        const eng::Vector2 grab_local = piece->get_size() / 2.0;
        const eng::Vector2 start = screen_of(piece, grab_local);
        send(eng::InputEventMouseButton::make(start, eng::MouseButton::Left, true));
        const eng::Vector2 end = to + grab_local;
        send(eng::InputEventMouseMotion::make(end, end - start, eng::mouse_button_mask_bit(eng::MouseButton::Left)));
        send(eng::InputEventMouseButton::make(end, eng::MouseButton::Left, false));
        loop.advance_seconds(0.07);  // a lock glides home in 0.055 s
    }

    // Locks every piece in id order by dropping it on its home.
    void solve_all() {
        for (int id = 0; id < board->cols * board->rows; ++id) {
            QBKPuzzlePiece* piece = piece_with_id(id);
            ASSERT_NE(piece, nullptr) << id;
            drag_piece_to(piece, piece->home_pos);
            ASSERT_TRUE(piece->locked) << "piece " << id;
        }
    }
};

}  // namespace board_test
