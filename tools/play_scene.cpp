// Plays one scene file in a window, on its own, without the launcher:
//   play_scene [PATH]   (default: the legacy single-screen game)
#include <cstdio>
#include <string>

#include "engine/input/window_input.h"
#include "engine/platform/application.h"
#include "engine/render/game_window.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_tree.h"
#include "engine/thread/task_pool.h"
#include "game/app/app_identity.h"
#include "game/app/game_setup.h"

namespace {

constexpr const char* kDefaultScene = "res://assets/scenes/legacy_main_game.json";

}  // namespace

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : kDefaultScene;
    // The application is set up before the tree and window exist, and the game's classes are
    // registered before any scene is loaded or instantiated.
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);
    game::app::register_app_classes();

    eng::SceneTree tree;
    eng::WindowOptions options;
    options.title = "Quillbrook: " + path;
    eng::GameWindow window(tree, options);
    eng::WindowInput::attach(window, tree);
    std::string error;
    const auto scene = eng::load_scene(path, &error);
    // A scene that fails to load and one that instantiates to nothing both end as a null root, so
    // the single check below covers both and returns 1 before the window is shown.
    eng::Node* root = scene ? scene->instantiate() : nullptr;
    if (!root) {
        std::fprintf(stderr, "play_scene: cannot load %s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    tree.get_root()->add_child(root);
    tree.set_current_scene(root);
    window.show();
    const int code = window.run();
    // Runs once the window's loop has ended but while `window` and `tree` are still alive, as
    // locals are destroyed only on return.
    eng::task_pool().stop();
    return code;
}
