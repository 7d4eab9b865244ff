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
#include "tools/live_board_stage.h"

namespace {

using game::board::PuzzleBoard;
using game::board::QBKPuzzlePiece;

const eng::Vector2i kScreen{1920, 1080};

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

    PuzzleBoard* board = tools::build_live_board(tree, loop, 24);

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
