// A game holds its per-user folder for as long as it runs: two games on one
// folder would each save over the other's progress (solves lost, nothing
// said). The first to start takes the lock file "quillbrook.lock" there; a
// second one started while it runs reads and writes nothing in the folder
// and shows the "already open" page instead of a game. The hold belongs to
// the process (the game's executable and the screenshot tool take it at
// start), so the trees that tests build one after another in one process
// never shut each other out; and the system lets it go when the process
// ends, however it ends, so a crashed or killed game leaves nothing stuck.
#pragma once

#include <string_view>

namespace eng {
class SceneTree;
}

namespace game::app {

inline constexpr std::string_view kUserFolderLockName{"quillbrook.lock"};

// False (with an error line) when another running game holds the folder.
// True when this process holds it, and also when no lock can be made there
// (no folder, a read-only one): then saves fail and say so as before.
bool claim_user_folder();

// Claims the folder and starts the game (create_game), or shows the
// "already open" page when another game holds it. False as create_game is.
bool start_game(eng::SceneTree& tree);

}  // namespace game::app
