// One offscreen frame at 1920 x 1080 of a solved 192-piece board in the live
// host mid-celebration (the last piece's reward, its snap burst and the
// completion celebration, every effect running, 0.2 s in), next to the plain
// frame of the same board with the reward layers hidden. Each iteration
// draws both, one after the other, so both see the same machine load.
// Prints both medians and their ratio, which must stay under 2.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/application.h"
#include "engine/render/renderer.h"
#include "engine/render/viewport.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/app/app_identity.h"
#include "game/board/puzzle_board.h"
#include "tools/bench/rate_reporter.h"
#include "tools/live_board_stage.h"

namespace {

using game::board::PuzzleBoard;
namespace contract = game::board::contract;

constexpr eng::Vector2i kScreen{1920, 1080};

struct Scene {
    eng::SceneTree tree;
    eng::OffscreenRenderer renderer{tree, kScreen};
    eng::HeadlessLoop loop{tree};
    PuzzleBoard* board = nullptr;
    bool celebrating = false;

    Scene() {
        board = tools::build_live_board(tree, loop, 192);
        loop.advance_seconds(0.5);
        for (const auto& piece : board->pieces) piece->set_position(piece->home_pos);  // a solved board
        loop.step();
    }

    // What the last lock of a board with words sets off, then 0.2 s of it.
    void celebrate() {
        if (celebrating) return;
        celebrating = true;
        game::board::QBKPuzzlePiece* last = board->pieces.back().get();
        board->call(contract::_qbk_piece_snap_micro_burst_aaa, last);
        board->call(contract::_trigger_piece_reward, static_cast<eng::Node*>(last));
        board->call(contract::_trigger_completion_celebration);
        loop.advance_seconds(0.2);
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

// The reward layer and the reward overlay, shown or hidden together.
void show_rewards(Scene& scene, bool shown) {
    eng::Node* host = scene.board->get_parent();
    if (auto* layer = dynamic_cast<eng::CanvasItem*>(host->find_child("AAA_ForcedRewardFXLayer", false))) {
        layer->set_visible(shown);
    }
    if (eng::CanvasLayer* canvas = scene.board->reward_overlay().canvas.get()) canvas->set_visible(shown);
}

double timed_render(Scene& scene) {
    const auto start = std::chrono::steady_clock::now();
    const eng::FrameStats stats = scene.renderer.render();
    benchmark::DoNotOptimize(stats.items);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The celebration frame is the iteration's time, the plain frame a counter.
void celebration_and_plain(benchmark::State& state) {
    Scene& s = scene();
    s.celebrate();
    s.renderer.render();  // the first frame prepares textures and text
    double plain_seconds = 0.0;
    for (auto _ : state) {
        show_rewards(s, false);
        plain_seconds += timed_render(s);
        show_rewards(s, true);
        state.SetIterationTime(timed_render(s));
    }
    state.counters["plain_ms"] = benchmark::Counter(plain_seconds * 1e3 / double(state.iterations()));
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);
    benchmark::RegisterBenchmark("board_192_celebration_frame_1920x1080", celebration_and_plain)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter("plain_ms");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const bench::MedianReporter::Median median = reporter.medians["board_192_celebration_frame_1920x1080"];
    const double plain = median.counter;
    const double celebration = median.time;
    if (plain <= 0.0 || celebration <= 0.0) return 0;  // filtered out
    const double ratio = celebration / plain;
    std::printf("192-piece board at 1920 x 1080: plain frame median %.3f ms; mid-celebration frame median %.3f ms; "
                "ratio %.2f (limit 2)\n", plain, celebration, ratio);
    return ratio < 2.0 ? 0 : 1;
}
