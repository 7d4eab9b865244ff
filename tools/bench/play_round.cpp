// One solved puzzle on the real game, from the hub's road tapped through the
// engine's input dispatch (PLAY PUZZLE, a world, NEXT, 24 pieces, START)
// through completion and the way home (the waits on the fake clock), printed
// next to one drawn 1080p frame of a 192-piece board measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/os/log.h"
#include "engine/platform/application.h"
#include "engine/thread/task_pool.h"
#include "game/app/app_identity.h"
#include "tools/fresh_user_folder.h"
#include "tools/hub_road.h"
#include "tools/bench/rate_reporter.h"

namespace {

// The game, made once and ended before the platform is.
std::unique_ptr<tools::HubRoad> road;
tools::HubRoad& game_instance() {
    if (!road) road = std::make_unique<tools::HubRoad>(eng::Vector2i(1920, 1080));
    return *road;
}

void solved_puzzle_round(benchmark::State& state) {
    tools::HubRoad& g = game_instance();
    for (auto _ : state) {
        if (!g.start(24) || !g.solve_and_go_home()) state.SkipWithError("the round did not reach home");
    }
}

void frame_of_192_pieces(benchmark::State& state) {
    tools::HubRoad& g = game_instance();
    if (!g.start(192)) {
        state.SkipWithError("no 192-piece board");
        return;
    }
    g.renderer.render();  // the first frame lays out fonts and caches
    for (auto _ : state) {
        g.board()->queue_redraw();
        g.renderer.render();
    }
    g.solve_and_go_home();
}

}  // namespace

int main(int argc, char** argv) {
    const tools::FreshUserFolder user_folder("qbk_bench_round");
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);
    eng::log::Capture quiet;  // the game's diagnostic lines stay out of the figures
    if (game_instance().controller == nullptr) return 1;
    benchmark::RegisterBenchmark("frame_192_pieces", frame_of_192_pieces)->Unit(benchmark::kMillisecond)->Iterations(10);
    benchmark::RegisterBenchmark("solved_puzzle_round", solved_puzzle_round)->Unit(benchmark::kMillisecond)->Iterations(20);
    benchmark::Initialize(&argc, argv);
    bench::TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    road.reset();
    const auto seconds_of = [&](const std::string& name) {
        const auto found = reporter.seconds.find(name);
        return found == reporter.seconds.end() || found->second.empty() ? 0.0 : found->second.begin()->second;
    };
    const double frame = seconds_of("frame_192_pieces") * 1e3;
    const double round = seconds_of("solved_puzzle_round") * 1e3;
    if (frame <= 0.0 || round <= 0.0) return 1;
    std::printf("solved puzzle round %.1f ms, one 192-piece frame %.2f ms, ratio %.1f\n", round, frame, round / frame);
    eng::task_pool().stop();
    return 0;
}
