// The real game on the headless loop (the fake clock, fixed 60 Hz frames),
// from SKIP AD to the home hub, with the hub's road into a puzzle tapped
// through the engine's input dispatch, the way a player goes: for tools and
// benchmarks that work on the game's own screens rather than its frame pacing.
#pragma once

#include <cstdlib>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/input/input_injector.h"
#include "engine/platform/application.h"
#include "engine/render/game_window.h"
#include "engine/render/renderer.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "game/app/game_setup.h"
#include "game/app/qbk_launcher.h"
#include "game/board/puzzle_board.h"
#include "game/board/puzzle_piece.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/intro/intro_skip.h"

namespace tools {

// The setup page's chip for a piece count, if it offers one.
inline eng::Button* chip_for(const game::hub::StarlingmoorGameController& controller, int pieces) {
    for (eng::Button* chip : controller.piece_count_chips())
        if (std::atoi(chip->get_text().c_str()) == pieces) return chip;
    return nullptr;
}

// How the road's frames are drawn: only when a tool asks the renderer for a
// picture, or every step through the game's own window (the frames that show
// something new painted into its backing store and shown, as a player's are).
enum class Frames { on_request, in_window };

struct HubRoad {
    eng::SceneTree tree;
    eng::OffscreenRenderer renderer;
    std::unique_ptr<eng::GameWindow> window;
    std::unique_ptr<eng::HeadlessLoop> loop;
    eng::InputInjector input{tree};
    game::hub::StarlingmoorGameController* controller = nullptr;

    // The game started at this screen size and brought to its hub; check
    // `controller` for success.
    explicit HubRoad(eng::Vector2i size, Frames frames = Frames::on_request) : renderer(tree, size) {
        if (frames == Frames::in_window) {
            eng::WindowOptions options;
            options.title = "road";
            options.size = size;
            options.resizable = false;
            window = std::make_unique<eng::GameWindow>(tree, options);
            window->show();
            eng::platform::process_platform_events();  // the window is exposed before the game's first step
        }
        if (!game::app::create_game(tree)) return;
        auto* launcher = dynamic_cast<game::app::QBKLauncher*>(tree.get_current_scene());
        loop = std::make_unique<eng::HeadlessLoop>(tree);
        if (launcher == nullptr || game::intro::skip_intro(launcher->intro_instance()) == nullptr) return;
        loop->step();
        controller = launcher->runtime_instance()->get_node_as<game::hub::StarlingmoorGameController>(
            "MainGame/StarlingmoorRoot");
        loop->step_frames(13);
        loop->advance_seconds(1.3);
    }

    void tap(const eng::Control* control, double then_seconds = 0.0) {
        if (control == nullptr) return;
        const eng::Rect2 rect = control->get_global_rect();
        input.tap(rect.position + rect.size * 0.5);
        loop->step();
        loop->advance_seconds(then_seconds);
    }
    game::board::PuzzleBoard* board() const {
        return dynamic_cast<game::board::PuzzleBoard*>(controller->active_board());
    }

    // PLAY PUZZLE, the first world, NEXT, the piece count (0: the first one
    // offered), START, and the pieces' arrival; false when no board with
    // pieces came up.
    bool start(int pieces = 0) {
        tap(controller->home_buttons().front());
        // The world page opens once its pixels are painted, in real time.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!controller->world_page()->is_visible_in_tree() && std::chrono::steady_clock::now() < limit) loop->step();
        tap(controller->world_cards().front(), 1.3);
        tap(controller->setup_button("next"));
        const std::vector<eng::Button*> chips = controller->piece_count_chips();
        tap(pieces > 0 ? chip_for(*controller, pieces) : chips.empty() ? nullptr : chips.front(), 1.3);
        tap(controller->setup_button("start"), 1.5);
        return board() != nullptr && !board()->pieces.empty();
    }
    // Every piece home, the celebration, and back on the hub.
    bool solve_and_go_home() {
        if (board() != nullptr)
            for (const auto& piece : board()->pieces)
                if (piece) piece->set_locked(true);
        loop->advance_seconds(5.0);
        return controller->active_board() == nullptr;
    }
};

}  // namespace tools
