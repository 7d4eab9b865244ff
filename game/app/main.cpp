// Quillbrook: starts the platform, creates the tree with the global
// services and the launcher as the start scene, and runs it in the window.
#include "engine/input/window_input.h"
#include "engine/os/log.h"
#include "engine/platform/application.h"
#include "engine/render/game_window.h"
#include "engine/scene/scene_tree.h"
#include "game/app/build_info.h"
#include "game/app/game_setup.h"

int main(int argc, char** argv) {
    eng::platform::ensure_application(argc, argv);

    eng::SceneTree tree;
    eng::WindowOptions options;
    options.title = game::app::game_title();
    eng::GameWindow window(tree, options);  // the viewport knows its size before the game starts
    eng::WindowInput::attach(window, tree);  // the player's mouse, touches and keys reach the tree
    if (!game::app::create_game(tree)) return 1;
    eng::log::print(std::string("[Quillbrook] ") + game::app::game_title() + " " + game::app::game_version() +
                    " started.");
    window.show();
    return window.run();
}
