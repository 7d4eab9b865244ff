/*
 * Decides at start-up between the game and the notice page, according to the outcome of one lock
 * attempt on the player folder.
 */
#include "game/app/user_folder_claim.h"

#include "engine/os/files.h"
#include "engine/os/folder_lock.h"
#include "engine/os/log.h"
#include "engine/scene/scene_tree.h"
#include "game/app/folder_in_use_screen.h"
#include "game/app/game_setup.h"

namespace game::app {

namespace {
constexpr const char* kLogOwner = "[Quillbrook] ";
}

bool claim_user_folder() {
    const std::string lock_path = eng::files::user_path(kUserFolderLockName);
    // Without a path there is nothing to lock, so an empty one is treated as unavailable and
    // hold_lock_file is not called.
    switch (lock_path.empty() ? eng::files::LockHold::unavailable : eng::files::hold_lock_file(lock_path)) {
        case eng::files::LockHold::held:
            return true;
        case eng::files::LockHold::taken:
            eng::log::error(std::string(kLogOwner) + kAlreadyOpenTitle +
                            ": another running game holds the player folder; this one saves nothing and shows a "
                            "notice instead of a game.");
            return false;
        case eng::files::LockHold::unavailable:
            eng::log::error(std::string(kLogOwner) +
                            "The player folder could not be locked; a second game on it would not be noticed.");
            // A missing lock does not stop the game; only a folder held by another game does.
            return true;
    }
    return true;
}

bool start_game(eng::SceneTree& tree) {
    if (claim_user_folder()) return create_game(tree);
    auto* page = new FolderInUseScreen();
    page->set_name("FolderInUse");
    tree.get_root()->add_child(page);
    tree.set_current_scene(page);
    // The notice page counts as a successful start, so the caller keeps the tree running to show
    // it.
    return true;
}

}  // namespace game::app
