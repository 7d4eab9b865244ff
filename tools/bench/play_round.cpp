// One solved puzzle on the real game, from START through completion and the
// way home (24 pieces, the celebration's wait on the fake clock), printed
// next to one drawn 1080p frame of a 192-piece board measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/os/log.h"
#include "engine/platform/application.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/app/app_identity.h"
#include "game/app/game_setup.h"
#include "game/intro/intro_piece_layer.h"
#include "game/app/qbk_launcher.h"
#include "game/board/puzzle_board.h"
#include "game/board/puzzle_piece.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "tools/bench/rate_reporter.h"

namespace {

using Controller = game::hub::StarlingmoorGameController;

struct Game {
    eng::SceneTree tree;
    eng::OffscreenRenderer renderer{tree, {1920, 1080}};
    eng::HeadlessLoop loop{tree};
    eng::HeadlessLoop coarse{tree, 0.25};
    Controller* controller = nullptr;
    int solved = 0;

    Game() {
        game::app::create_game(tree);
        auto* launcher = dynamic_cast<game::app::QBKLauncher*>(tree.get_current_scene());
        // Ends the intro as SKIP AD does.
        if (eng::Node* intro = launcher->intro_instance()) {
            if (auto* player = intro->get_node_as<game::intro::IntroPieceLayer>("PieceLayer"))
                player->_qbk_request_instant_intro_handoff_aaa("skip_ad_button");
        }
        loop.step();
        controller = launcher->runtime_instance()->get_node_as<Controller>("MainGame/StarlingmoorRoot");
        loop.step_frames(14);
        loop.advance_seconds(1.3);
        controller->debug_prints = false;
    }

    game::board::PuzzleBoard* board() const { return dynamic_cast<game::board::PuzzleBoard*>(controller->active_board()); }

    bool start(int pieces) {
        // The packaged content covers the route's 13 opening puzzles.
        controller->_qbk_language_route_position_aaa = solved % 13;
        controller->qbk_selected_piece_count = pieces;
        controller->_qbk_open_puzzle_select_panel_aaa();
        loop.step();
        controller->setup_button("start")->emit_signal(eng::signals::pressed);
        loop.step_frames(2);
        return board() != nullptr && !board()->pieces.empty();
    }

    bool solve_and_return() {
        for (const auto& piece : board()->pieces) {
            if (piece) piece->set_locked(true);
        }
        coarse.advance_seconds(3.75);
        loop.advance_seconds(1.3);
        ++solved;
        return controller->active_board() == nullptr && controller->_puzzle_completed_total == solved;
    }
};

Game& game_instance() {
    static Game g;
    return g;
}

void solved_puzzle_round(benchmark::State& state) {
    Game& g = game_instance();
    for (auto _ : state) {
        if (!g.start(24) || !g.solve_and_return()) state.SkipWithError("the round did not reach home");
    }
}

void frame_of_192_pieces(benchmark::State& state) {
    Game& g = game_instance();
    if (!g.start(192)) {
        state.SkipWithError("no 192-piece board");
        return;
    }
    g.renderer.render();  // the first frame lays out fonts and caches
    for (auto _ : state) {
        g.board()->queue_redraw();
        g.renderer.render();
    }
    g.solve_and_return();
}

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);
    eng::log::Capture quiet;  // the game's diagnostic lines stay out of the figures
    game_instance();
    benchmark::RegisterBenchmark("frame_192_pieces", frame_of_192_pieces)->Unit(benchmark::kMillisecond)->Iterations(10);
    benchmark::RegisterBenchmark("solved_puzzle_round", solved_puzzle_round)->Unit(benchmark::kMillisecond)->Iterations(20);
    benchmark::Initialize(&argc, argv);
    bench::TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto seconds_of = [&](const std::string& name) {
        const auto found = reporter.seconds.find(name);
        return found == reporter.seconds.end() || found->second.empty() ? 0.0 : found->second.begin()->second;
    };
    const double frame = seconds_of("frame_192_pieces") * 1e3;
    const double round = seconds_of("solved_puzzle_round") * 1e3;
    if (frame <= 0.0 || round <= 0.0) return 1;
    std::printf("solved puzzle round %.1f ms, one 192-piece frame %.2f ms, ratio %.1f\n", round, frame, round / frame);
    return 0;
}
