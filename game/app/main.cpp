// Quillbrook: starts the platform, claims the per-user folder, creates the
// tree with the global services and the launcher as the start scene (or the
// "already open" page when another game holds the folder), and runs it in
// the window.
#include <memory>

#include "engine/input/window_input.h"
#include "engine/os/log.h"
#include "engine/os/system.h"
#include "engine/os/write_behind_file.h"
#include "engine/platform/application.h"
#include "engine/render/game_window.h"
#include "engine/scene/callable.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/scene_tree.h"
#include "engine/thread/task_pool.h"
#include "game/account/profile_file.h"
#include "game/app/app_identity.h"
#include "game/app/build_info.h"
#include "game/app/user_folder_claim.h"

namespace {

constexpr const char* kFirstFrameLine = "[Quillbrook] First frame shown.";

// With QBK_EXIT_AFTER_FIRST_FRAME set, the game says so once its first frame
// that shows something is on screen, and quits: the start-up benchmark times
// that. The window draws that frame when it is first shown (the start scene
// looks the same before and after its first steps), else on a later step.
void quit_after_first_frame_if_asked(eng::SceneTree& tree, const eng::GameWindow& window) {
    if (!eng::system::env_has(eng::env_name("EXIT_AFTER_FIRST_FRAME"))) return;
    auto said = std::make_shared<bool>(false);
    auto shown = [&window, said] {
        if (!*said && window.get_last_frame_stats().items > 0) {
            *said = true;
            eng::log::print(kFirstFrameLine);
        }
        return *said;
    };
    eng::platform::quit_when_exposed_frame_shown(shown);
    tree.connect(eng::signals::frame_drawn, eng::Callable::from(nullptr, [&tree, shown] {
                     if (shown() && !tree.is_quit_requested()) tree.quit(0);
                 }));
}

}  // namespace

int main(int argc, char** argv) {
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);

    eng::SceneTree tree;
    eng::WindowOptions options;
    options.title = game::app::game_title();
    eng::GameWindow window(tree, options);  // the viewport knows its size before the game starts
    eng::WindowInput::attach(window, tree);  // the player's mouse, touches and keys reach the tree
    if (!game::app::start_game(tree)) return 1;  // or the page saying another game holds the folder
    quit_after_first_frame_if_asked(tree, window);
    eng::log::print(std::string("[Quillbrook] ") + game::app::game_title() + " " + game::app::game_version() +
                    " started.");
    window.show();
    const int code = window.run();
    game::account::ProfileFile::finish_writes_behind();
    eng::files::WriteBehindFile::finish_all();  // the daily loop and the adaptive profile
    eng::task_pool().stop();
    return code;
}
