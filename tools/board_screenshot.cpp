// Renders a 24-piece board with words offscreen at 1920 x 1080 and writes it
// as a PNG for the README:
//
//   board_screenshot [--shot half|celebration|counter] [out.png]
//
//   half         half the pieces locked, 1280 x 720 (default;
//                docs/images/board_half_solved.png)
//   celebration  0.35 s after the last piece locked, mid-celebration, 1280 x 720
//                (docs/images/board_celebration.png)
//   counter      the window's top-right corner with the coin counter after
//                the finished board, four times its size
//                (docs/images/board_coin_counter.png)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/input/pointer_events.h"
#include "engine/os/files.h"
#include "engine/platform/application.h"
#include "engine/render/renderer.h"
#include "engine/render/viewport.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "game/board/puzzle_board.h"

namespace {

using game::board::PuzzleBoard;
using game::board::QBKPuzzlePiece;

const eng::Vector2i kScreen{1920, 1080};

eng::Label* add_label(eng::Node* parent, const char* name, eng::Vector2 position, int font_size) {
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

// Drops a piece on its home through the real input dispatch.
void place_piece(eng::SceneTree& tree, eng::HeadlessLoop& loop, QBKPuzzlePiece* piece) {
    piece->set_z_index(eng::CanvasItem::kZMax);
    const eng::Vector2 grab = piece->get_size() / 2.0;
    const eng::Vector2 start = piece->get_global_transform_with_canvas().xform(grab);
    const eng::Vector2 end = piece->home_pos + grab;
    tree.push_input(eng::InputEventMouseButton::make(start, eng::MouseButton::Left, true));
    loop.step();
    tree.push_input(eng::InputEventMouseMotion::make(end, end - start, eng::mouse_button_mask_bit(eng::MouseButton::Left)));
    loop.step();
    tree.push_input(eng::InputEventMouseButton::make(end, eng::MouseButton::Left, false));
    loop.advance_seconds(0.07);  // the lock's glide home
}

struct Shot {
    const char* name;
    const char* default_file;
    int locked_pieces;
    double settle_seconds;  // game time after the last lock
};
constexpr Shot kShots[] = {
    {"half", "docs/images/board_half_solved.png", 12, 2.7},
    {"celebration", "docs/images/board_celebration.png", 24, 0.35},
    {"counter", "docs/images/board_coin_counter.png", 24, 3.0},
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    eng::platform::ensure_application(argc, argv);
    const Shot* shot = &kShots[0];
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--shot" && i + 1 < argc) {
            const std::string wanted = argv[++i];
            shot = nullptr;
            for (const Shot& s : kShots) {
                if (wanted == s.name) shot = &s;
            }
            if (!shot) {
                std::fprintf(stderr, "unknown shot %s (half, celebration, counter)\n", wanted.c_str());
                return 2;
            }
        } else {
            out = arg;
        }
    }
    if (out.empty()) out = eng::files::content_path(shot->default_file);

    eng::SceneTree tree;
    eng::OffscreenRenderer renderer(tree, kScreen);
    eng::HeadlessLoop loop(tree);

    auto* background = new eng::ColorRect();
    background->set_color({0.16, 0.62, 0.64, 1});
    tree.get_root()->add_child(background);
    background->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT);
    background->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    add_label(tree.get_root(), "EducationalSentenceLabel", {24, 28}, 40);
    add_label(tree.get_root(), "EducationalProgressLabel", {24, 84}, 28);

    auto* runtime_root = new eng::Node();
    runtime_root->set_name("StarlingmoorRuntimeRoot");
    tree.get_root()->add_child(runtime_root);
    auto* host = new eng::Control();
    host->set_name("LivePuzzleForeground");
    host->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    runtime_root->add_child(host);
    host->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT);
    auto* board = new PuzzleBoard();
    board->set_name("PuzzleBoard");
    board->debug_prints = false;
    board->qbk_build_timing_log_enabled_aaa = false;
    board->qbk_top_anchor_crop_debug_aaa = false;
    host->add_child(board);
    loop.step_frames(2);

    const eng::Array words{"The", "happy", "fox", "runs", "to", "the", "little", "house"};
    board->set_generated_payload(eng::Dictionary{{"sentence_text", "The happy fox runs to the little house."},
                                                 {"word_tokens", words},
                                                 {"image_path", "res://assets/backgrounds/puzzle/puzzle01.jpg"}});
    board->qbk_apply_visual_config(eng::Dictionary{{"piece_count", 24}, {"piece_style", "classic"}}, false);
    board->build_puzzle();
    loop.step();

    for (int id = 0; id < shot->locked_pieces; ++id) {
        for (const auto& ref : board->pieces) {
            if (QBKPuzzlePiece* piece = ref.get(); piece && piece->piece_id == id) place_piece(tree, loop, piece);
        }
    }
    loop.advance_seconds(shot->settle_seconds);
    renderer.render();
    eng::Image frame = renderer.get_image();
    if (std::string(shot->name) == "counter") {
        frame = frame.get_region(eng::Rect2i(kScreen.x - 150, 96, 150, 74));
        frame.resize(600, 296, eng::Interpolation::Lanczos);
    } else {
        frame.resize(1280, 720, eng::Interpolation::Lanczos);  // small enough for the README
    }
    if (!eng::files::make_dirs(out.substr(0, out.find_last_of('/'))) || !frame.save_png(out)) {
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s\n", out.c_str());
    return 0;
}
