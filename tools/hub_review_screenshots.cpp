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
#include "engine/thread/task_pool.h"
#include "game/app/app_identity.h"
#include "tools/frame_png.h"
#include "tools/hub_road.h"

namespace {

// Runs the game to the review after one solved puzzle and writes the frame.
bool shoot(eng::Vector2i size, const std::string& path) {
    tools::HubRoad road(size);
    if (road.controller == nullptr || !road.start() || !road.solve_and_go_home()) return false;
    road.tap(road.controller->home_buttons()[2], 0.05);  // REVIEW
    return tools::save_frame_png(road.renderer, path);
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
