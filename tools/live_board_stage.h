// The stage the board tools draw on: a teal background, the sentence and
// progress labels the board finds by name, and a quiet board in the live
// puzzle host, given the fox sentence on the packaged picture and built with
// `piece_count` pieces.
#pragma once

#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "game/board/puzzle_board.h"

namespace tools {

// Assembles the scene by hand under the tree's root and hands back a board that is already built.
// Siblings are added back to front: background, the two labels, then the runtime root that holds
// the host and its board. Nodes are allocated with new, given to a parent through add_child and
// never deleted here, so callers work with plain pointers into the tree.
inline eng::Label* add_stage_label(eng::Node* parent, const char* name, eng::Vector2 position, int font_size) {
    auto* label = new eng::Label();
    label->set_name(name);
    label->add_theme_font_size_override("font_size", font_size);
    label->add_theme_color_override("font_color", {1, 1, 1, 1});
    label->add_theme_color_override("font_outline_color", {0.02, 0.2, 0.25, 1});
    label->add_theme_constant_override("outline_size", 6);
    parent->add_child(label);
    label->set_position(position);
    return label;
}

// The loop is stepped here too, two frames before the payload and one after the build, so its
// clock has already moved when the caller gets the board.
inline game::board::PuzzleBoard* build_live_board(eng::SceneTree& tree, eng::HeadlessLoop& loop, int piece_count) {
    auto* background = new eng::ColorRect();
    background->set_color({0.16, 0.62, 0.64, 1});
    tree.get_root()->add_child(background);
    background->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT);
    // The background fills the screen, so it ignores the mouse to keep pointer input free for the
    // board.
    background->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    add_stage_label(tree.get_root(), "EducationalSentenceLabel", {24, 28}, 40);
    add_stage_label(tree.get_root(), "EducationalProgressLabel", {24, 84}, 28);
    auto* runtime_root = new eng::Node();
    runtime_root->set_name("StarlingmoorRuntimeRoot");
    tree.get_root()->add_child(runtime_root);
    auto* host = new eng::Control();
    host->set_name("LivePuzzleForeground");
    host->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    runtime_root->add_child(host);
    host->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT);
    auto* board = new game::board::PuzzleBoard();
    board->set_name("PuzzleBoard");
    board->debug_prints = false;
    board->qbk_build_timing_log_enabled_aaa = false;
    board->qbk_top_anchor_crop_debug_aaa = false;
    host->add_child(board);
    loop.step_frames(2);
    // The tokens follow the sentence's word order and leave out its full stop: "house." is the
    // token "house".
    const eng::Array words{"The", "happy", "fox", "runs", "to", "the", "little", "house"};
    board->set_generated_payload(eng::Dictionary{{"sentence_text", "The happy fox runs to the little house."},
                                                 {"word_tokens", words},
                                                 {"image_path", "res://assets/backgrounds/puzzle/puzzle01.jpg"}});
    // The payload and piece count go in first because build_puzzle takes no arguments and works
    // from what the board already holds.
    board->qbk_apply_visual_config(eng::Dictionary{{"piece_count", piece_count}, {"piece_style", "classic"}}, false);
    board->build_puzzle();
    loop.step();
    return board;
}

}  // namespace tools
