// Four moments of the intro, rendered offscreen from the real game at
// 1280 x 720 (or another window size): its start, a video burst, the picture
// half assembled, and the assembled picture with its subtitle. The media
// finish loading (in real time) before the run starts, so the bursts show and
// the pictures come out the same every time.
//   intro_screenshots [out_dir [WxH]]   (default docs/screenshots 1280x720)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/platform/application.h"
#include "engine/render/renderer.h"
#include "engine/render/viewport.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/thread/task_pool.h"
#include "game/app/app_identity.h"
#include "game/app/game_setup.h"
#include "game/app/qbk_launcher.h"
#include "game/intro/intro_piece_layer.h"
#include "tools/fresh_user_folder.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QBK_AUDIO", "off", 0);
    const auto user_folder = tools::fresh_user_folder_unless_named("qbk_intro_screenshots");
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);
    const std::string out_dir = argc > 1 ? argv[1] : "docs/screenshots";
    eng::Vector2i size{1280, 720};
    if (argc > 2 && (std::sscanf(argv[2], "%dx%d", &size.x, &size.y) != 2 || size.x < 64 || size.y < 64 ||
                     size.x > 7680 || size.y > 4320)) {
        std::fprintf(stderr, "the window size reads WxH, e.g. 390x844\n");
        return 2;
    }
    eng::install_viewport_root();
    eng::SceneTree tree;
    eng::HeadlessLoop loop(tree);
    eng::OffscreenRenderer renderer(tree, size);
    if (!game::app::create_game(tree)) return 1;
    auto* launcher = dynamic_cast<game::app::QBKLauncher*>(tree.get_current_scene());
    auto* player = launcher->intro_instance()->get_node_as<game::intro::IntroPieceLayer>("PieceLayer");
    if (player == nullptr) return 1;
    player->auto_start_on_ready = false;
    for (int i = 0; i < 1000 && !(player->_qbk_take_threaded_video_if_ready_aaa() && player->_qbk_take_threaded_audio_if_ready_aaa()); ++i) {
        loop.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    player->start_intro_puzzle();
    const double start = loop.elapsed();
    struct Moment {
        double at;
        const char* name;
    };
    // The last moment is the frame of the final assembly, before the hand-off brings the hub up.
    for (const Moment moment : {Moment{0.01, "intro_start"}, Moment{8.95, "intro_burst"}, Moment{15.8, "intro_assembly"},
                                Moment{60.0, "intro_assembled"}}) {
        while (loop.elapsed() - start < moment.at && !player->final_lock_reached()) {
            loop.step();
            // A burst's decoder runs in real time: give it the frame's time.
            if (player->video_player() != nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        renderer.render();
        const std::string path = out_dir + "/" + moment.name + ".png";
        if (!renderer.get_image().save_png(path)) return 1;
        std::printf("%s at %.2f s\n", path.c_str(), loop.elapsed() - start);
    }
    return 0;
}
