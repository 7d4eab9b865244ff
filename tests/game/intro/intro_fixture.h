// An intro scene built in code around a real IntroPieceLayer: the background
// pair, eleven pieces and targets, the dialogue service with its labels, on
// a 1280 x 720 viewport and the fake clock. Media paths point at nothing
// unless a test gives them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/os/log.h"
#include "engine/render/node_2d.h"
#include "engine/render/viewport.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "game/intro/dialogue_system.h"
#include "game/intro/intro_contract.h"
#include "game/intro/intro_picture_layout.h"
#include "game/intro/intro_piece_layer.h"
#include "tests/support/signal_log.h"

// Puts an intro scene under a SceneTree that a HeadlessLoop steps by hand, so game time moves only
// when a test steps it. A test calls build(), may still alter nodes, then steps the loop or calls
// run_until_started(), which needs a player left to start by itself. signals and handoff_times
// record what the player emits and stay readable after it is freed. The node pointers own nothing:
// once the teardown after a hand-off has run, player and dialogue dangle.
class IntroFixture : public ::testing::Test {
protected:
    eng::log::Capture capture;
    std::unique_ptr<eng::SceneTree> tree;
    std::unique_ptr<eng::HeadlessLoop> loop;
    eng::Node2D* scene = nullptr;
    eng::ColorRect* background = nullptr;
    game::intro::IntroPieceLayer* player = nullptr;
    game::intro::DialogueSystem* dialogue = nullptr;
    eng::Label* subtitle = nullptr;
    SignalLog signals;
    std::vector<double> handoff_times;

    void SetUp() override {
        eng::install_viewport_root();
        tree = std::make_unique<eng::SceneTree>();
        eng::viewport_of(tree->get_root())->set_size({1280, 720});
        loop = std::make_unique<eng::HeadlessLoop>(*tree);
    }

    // Builds the scene; `configure` sets the player's settings before it enters the tree.
    void build(const std::function<void(game::intro::IntroPieceLayer&)>& configure = {},
               const std::vector<std::string>& skipped_pieces = {}) {
        scene = new eng::Node2D();
        scene->set_name("qbk_intro_standalone");
        background = new eng::ColorRect();
        background->set_name("IntroBG");
        background->set_size({1248, 831});
        auto* blur = new eng::ColorRect();
        blur->set_name("IntroBG_Blur");
        scene->add_child(blur);
        scene->add_child(background);
        player = new game::intro::IntroPieceLayer();
        player->set_name("PieceLayer");
        player->qbk_intro_video_path = "assets/video/none.ogv";
        player->qbk_intro_movie_audio_path = "assets/video/none.ogg";
        player->qbk_intro_brand_logo_path = "";
        // Runs after the defaults above, so a test's own paths win, and before the player has
        // children or a tree.
        if (configure) configure(*player);
        auto* targets = new eng::Node2D();
        targets->set_name("PieceTargets");
        for (const auto& layout : game::intro::intro_piece_layouts()) {
            // Leaves out the piece and its target together, so skipping one name gives pieces=10
            // targets=10.
            if (std::find(skipped_pieces.begin(), skipped_pieces.end(), layout.name) != skipped_pieces.end()) continue;
            auto* piece = new eng::Node2D();
            piece->set_name(std::string(layout.name));
            player->add_child(piece);
            auto* target = new eng::Node2D();
            target->set_name(game::intro::target_name_for(layout.name));
            targets->add_child(target);
        }
        scene->add_child(player);
        scene->add_child(targets);
        subtitle = new eng::Label();
        subtitle->set_name("Subtitle");
        scene->add_child(subtitle);
        dialogue = new game::intro::DialogueSystem();
        dialogue->set_name("DialogueSystem");
        dialogue->debug_prints = false;
        scene->add_child(dialogue);
        // Watching before the scene joins the tree means a signal sent during entry is recorded
        // too.
        signals.watch(*player, {game::intro::contract::intro_puzzle_started, game::intro::contract::piece_started,
                                game::intro::contract::piece_matched, game::intro::contract::intro_puzzle_finished,
                                game::intro::contract::intro_handoff_requested});
        player->connect(game::intro::contract::intro_handoff_requested,
                        eng::Callable::from(nullptr, [this] { handoff_times.push_back(loop->elapsed()); }));
        // Comes last: entering the tree starts the player's boot, which by then finds its pieces,
        // targets, labels and dialogue service in place.
        tree->get_root()->add_child(scene);
    }

    // Steps until the run has started; gives the game time of its start.
    double run_until_started() {
        // A sent hand-off also ends the wait, so a boot that gives up does not use the full 3 s.
        // The expectation is not fatal; the caller carries on after a timeout.
        EXPECT_TRUE(loop->run_until([&] { return player->is_running() || player->handoff_sent(); }, 3.0));
        return loop->elapsed();
    }
};
