// The real game driven the way a player goes: started with its intro skipped
// to the home hub, and from the hub through PLAY PUZZLE, the first world,
// NEXT, the first piece count and START to a puzzle in play.
#pragma once

#include "engine/scene/engine_signals.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "game/app/game_setup.h"
#include "game/app/qbk_launcher.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/intro/intro_skip.h"

namespace tools {

inline void press(eng::Button* button) {
    if (button != nullptr) button->emit_signal(eng::signals::pressed);
}

// The home controller once the hub is up; null when the game did not start.
inline game::hub::StarlingmoorGameController* start_game_at_hub(eng::SceneTree& tree, eng::HeadlessLoop& loop) {
    if (!game::app::create_game(tree)) return nullptr;
    auto* launcher = dynamic_cast<game::app::QBKLauncher*>(tree.get_current_scene());
    if (launcher == nullptr || game::intro::skip_intro(launcher->intro_instance()) == nullptr) return nullptr;
    loop.step();
    auto* controller =
        launcher->runtime_instance()->get_node_as<game::hub::StarlingmoorGameController>("MainGame/StarlingmoorRoot");
    if (controller == nullptr) return nullptr;
    loop.step_frames(13);
    loop.advance_seconds(1.3);
    return controller;
}

// From the hub to START pressed on the first world and piece count.
inline void press_start_from_hub(game::hub::StarlingmoorGameController& controller, eng::HeadlessLoop& loop) {
    press(controller.home_buttons().front());  // PLAY PUZZLE
    loop.step();
    press(controller.world_cards().front());
    loop.advance_seconds(1.3);
    press(controller.setup_button("next"));
    loop.step();
    press(controller.piece_count_chips().front());
    loop.advance_seconds(1.3);
    press(controller.setup_button("start"));
}

}  // namespace tools
