// The real game run headless up to its home hub, with the dictionary engine's
// packaged banks loaded and a board bound to the home controller, so a long
// press on a board word reaches the drawer as it does in play. Used by the
// drawer screenshots and the drawer benchmark.
#pragma once

#include <string>

#include "engine/render/renderer.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/app/game_setup.h"
#include "game/intro/intro_piece_layer.h"
#include "game/app/qbk_launcher.h"
#include "game/board/board_contract.h"
#include "game/board/puzzle_board.h"
#include "game/generator/puzzle_generator.h"
#include "game/hub/hub_contract.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/wordhelp/dictionary_visual_panel.h"
#include "tools/dictionary_warm_up.h"

namespace tools {

struct DrawerStage {
    eng::SceneTree tree;
    eng::OffscreenRenderer renderer;
    eng::HeadlessLoop loop{tree};
    game::hub::StarlingmoorGameController* controller = nullptr;
    game::board::PuzzleBoard* board = nullptr;

    explicit DrawerStage(eng::Vector2i size) : renderer(tree, size) {
        if (!game::app::create_game(tree)) return;
        auto* launcher = dynamic_cast<game::app::QBKLauncher*>(tree.get_current_scene());
        // Ends the intro as SKIP AD does.
        if (eng::Node* intro = launcher->intro_instance()) {
            if (auto* player = intro->get_node_as<game::intro::IntroPieceLayer>("PieceLayer"))
                player->_qbk_request_instant_intro_handoff_aaa("skip_ad_button");
        }
        loop.step();
        controller = launcher->runtime_instance()->get_node_as<game::hub::StarlingmoorGameController>(
            "MainGame/StarlingmoorRoot");
        loop.step_frames(45);  // the hub, then the dictionary's home warm-up
        step_in_real_time_until(loop, [this] { return dictionary_warmed_up(*controller); });
        board = new game::board::PuzzleBoard();
        board->set_name("PuzzleBoard");
        board->debug_prints = false;
        controller->add_child(board);
        controller->_bind_active_puzzle_board(board);
        loop.step();
    }

    game::wordhelp::DictionaryVisualPanel* drawer() const {
        return dynamic_cast<game::wordhelp::DictionaryVisualPanel*>(controller->find_child("DictionaryVisualPanel", false));
    }
    // The language route's puzzle at a route position, as the generator
    // gives it to the board at 12 pieces.
    eng::Dictionary route_puzzle(int position) const {
        game::generator::PuzzleGenerator* generator = find_generator(tree.get_root());
        if (generator == nullptr) return {};
        generator->set_quillbrook_puzzle_setup("language", 12, "classic", "auto_fullscreen", "turquoise");
        generator->set_meta(game::hub::contract::language_route_position_meta, position);
        return generator->generate_for_progress(position, 7, "en");
    }
    static game::generator::PuzzleGenerator* find_generator(eng::Node* node) {
        if (auto* generator = dynamic_cast<game::generator::PuzzleGenerator*>(node)) return generator;
        for (eng::Node* child : node->get_children()) {
            if (auto* found = find_generator(child)) return found;
        }
        return nullptr;
    }
    // A long press on a board word, in the player's interface language.
    void long_press(const std::string& word, const std::string& locale) {
        controller->_selected_locale_code = locale;
        board->emit_signal(game::board::contract::word_long_pressed, word);
    }
};

}  // namespace tools
