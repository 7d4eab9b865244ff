// Starting the game in a tree: the game's components registered by name,
// the global services below the root, and the launcher as the start scene.
// The windowed game, the screenshot tool and the tests all start this way.
#pragma once

namespace eng {
class SceneTree;
}

namespace game::app {

inline constexpr const char* kLauncherScenePath = "res://assets/scenes/qbk_launcher.json";

// Registers every component of the app shell with the class registry (once).
void register_app_classes();

// Registers the classes, installs the global services and makes the
// launcher scene the current scene. False (with an error line) when the
// content root holds no packaged content (the line names the folder and the
// setting that moves it; nothing is installed) or when the launcher scene
// cannot be loaded (the services stay installed).
bool create_game(eng::SceneTree& tree);

}  // namespace game::app
