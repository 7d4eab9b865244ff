// Pictures of the Review screen reached the way a player reaches it: the
// real game from its intro to the home hub, one puzzle played to the end,
// home again, then REVIEW; on a phone, a laptop and a desktop screen.
//
//   hub_review_screenshots [FOLDER]   (default docs/images)
//
// Writes review_from_hub_<phone|laptop|desktop>.png.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/application.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/app/app_identity.h"
#include "game/app/game_setup.h"
#include "game/app/qbk_launcher.h"
#include "game/board/puzzle_board.h"
#include "game/board/puzzle_piece.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/intro/intro_skip.h"
#include "tools/frame_png.h"
#include "tools/hub_road.h"

namespace {

using Controller = game::hub::StarlingmoorGameController;

// Runs the game to the review after one solved puzzle and writes the frame.
bool shoot(eng::Vector2i size, const std::string& path) {
    eng::SceneTree tree;
    eng::OffscreenRenderer renderer(tree, size);
    eng::HeadlessLoop loop{tree};
    Controller* controller = tools::start_game_at_hub(tree, loop);
    if (controller == nullptr) return false;
    tools::press_start_from_hub(*controller, loop);
    loop.step_frames(2);
    auto* board = dynamic_cast<game::board::PuzzleBoard*>(controller->active_board());
    if (board == nullptr) return false;
    for (const auto& piece : board->pieces) {
        if (piece) piece->set_locked(true);
    }
    loop.advance_seconds(4.0);  // the celebration, then home
    tools::press(controller->home_buttons()[2]);  // REVIEW
    loop.step_frames(3);

    return tools::save_frame_png(renderer, path);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QBK_SPEECH", "off", 0);
    const std::string folder = argc > 1 ? argv[1] : "docs/images";
    // The quiz and profile files of this run stay out of the player's own folder.
    const std::string user_folder = folder + "/.hub_review_screenshots_user";
    setenv("QBK_USER_DIR", user_folder.c_str(), 1);
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);
    int written = 0;
    written += shoot({390, 844}, folder + "/review_from_hub_phone.png");
    written += shoot({1280, 720}, folder + "/review_from_hub_laptop.png");
    written += shoot({1920, 1080}, folder + "/review_from_hub_desktop.png");
    std::error_code ignored;
    std::filesystem::remove_all(user_folder, ignored);
    return written == 3 ? 0 : 1;
}
