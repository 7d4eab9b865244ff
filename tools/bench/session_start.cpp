// START to the first frame in which every piece of a 1080p board is
// visible, for 24 and 192 pieces, from a cold start (caches and loaded
// pictures forgotten) and a warm one (the same puzzle again after a hard
// stop), each printed next to the sum of its essential work measured in the
// same run: decoding the picture, one jigsaw cut of every piece, one frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/loader/resource_loader.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/platform/application.h"
#include "engine/render/renderer.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/control.h"
#include "game/app/app_identity.h"
#include "game/app/game_setup.h"
#include "game/board/piece_cutter.h"
#include "game/board/puzzle_board.h"
#include "game/generator/generator_contract.h"
#include "game/generator/puzzle_generator.h"
#include "game/lessons/lessons_contract.h"
#include "game/session/puzzle_session_manager.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
const char* const kPicture = "res://assets/backgrounds/puzzle/opening_a_apple.jpg";
namespace gk = game::generator::contract::keys;

// Lesson engines that serve the opening-A lesson of the sample picture.
class SampleLessons : public eng::Node {
    ENG_CLASS(SampleLessons, eng::Node)

private:
    static void bind_members(eng::ClassInfo& c) {
        c.method(game::lessons::contract::language_global_priority_unit,
                 [](SampleLessons&, std::int64_t position, std::int64_t, const std::string&) {
                     return eng::Dictionary{{gk::word, "apple"},
                                            {gk::letter, "A"},
                                            {gk::sentence_text, "A is for apple"},
                                            {gk::puzzle_id, 1 + position},
                                            {gk::kids_language_opening_a_asset_lock, true},
                                            {gk::kids_language_opening_a_asset_path, kPicture}};
                 });
    }
};

struct Session {
    eng::SceneTree tree;
    eng::OffscreenRenderer renderer{tree, {kWidth, kHeight}};
    game::board::PuzzleBoard* board = nullptr;
    game::generator::PuzzleGenerator* generator = nullptr;
    game::session::PuzzleSessionManager* manager = nullptr;

    Session() {
        auto* runtime_root = new eng::Node();
        runtime_root->set_name("StarlingmoorRuntimeRoot");
        tree.get_root()->add_child(runtime_root);
        auto* host = new eng::Control();
        host->set_name("LivePuzzleForeground");
        host->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT);
        runtime_root->add_child(host);
        board = new game::board::PuzzleBoard();
        board->set_name("PuzzleBoard");
        board->debug_prints = false;
        board->qbk_build_timing_log_enabled_aaa = false;
        host->add_child(board);
        generator = new game::generator::PuzzleGenerator();
        generator->set_name("PuzzleGenerator");
        generator->debug_prints = false;
        auto* lessons = new SampleLessons();
        lessons->set_name("LessonEngines");
        generator->add_child(lessons);
        tree.get_root()->add_child(generator);
        manager = new game::session::PuzzleSessionManager();
        manager->set_name("PuzzleSessionManager");
        manager->auto_boot_on_ready = false;
        manager->debug_print = false;
        manager->generator_node_path = eng::NodePath("/root/PuzzleGenerator");
        tree.get_root()->add_child(manager);
        tree.step(1.0 / 60.0);
    }

    bool every_piece_visible() const {
        if (board->pieces.empty()) return false;
        for (const auto& ref : board->pieces) {
            const auto* piece = ref.get();
            if (piece == nullptr || !piece->is_visible_in_tree() || piece->get_modulate().a <= 0.0) return false;
        }
        return true;
    }

    // One START to the first frame that shows every piece; false when it never does.
    bool start_to_visible(int pieces) {
        board->qbk_apply_visual_config(eng::Dictionary{{"piece_count", pieces}}, false);
        manager->set_quillbrook_puzzle_setup("language", pieces, "classic", "auto_fullscreen", "mint");
        manager->set_board_node(board);
        manager->set_start_index(1);
        manager->start_session();
        for (int frame = 0; frame < 120; ++frame) {
            renderer.render();
            if (every_piece_visible()) return true;
            tree.step(1.0 / 60.0);
        }
        return false;
    }

    void stop(bool forget_caches) {
        manager->hard_stop_and_reset_world("bench");
        if (forget_caches) {
            generator->clear_fast_runtime_cache();
            eng::loader::clear();
        }
        tree.step(1.0 / 60.0);
    }
};

Session& session() {
    static Session s;
    return s;
}

void start_to_first_frame(benchmark::State& state, int pieces, bool cold) {
    Session& s = session();
    s.start_to_visible(pieces);  // a first run lays out the board and the font caches
    for (auto _ : state) {
        state.PauseTiming();
        s.stop(cold);
        state.ResumeTiming();
        if (!s.start_to_visible(pieces)) state.SkipWithError("pieces never became visible");
    }
    state.counters["pieces"] = double(s.board->pieces.size());
}

// The essential work of the same board: decoding the picture, one jigsaw
// cut of every piece at the board's grid, and one frame of the built board.
void essential_work(benchmark::State& state, int pieces) {
    Session& s = session();
    s.stop(true);
    s.start_to_visible(pieces);
    const std::string file = eng::files::resolve_resource_path(kPicture).value_or("");
    const game::board::Grid grid{std::max(1, s.board->cols), std::max(1, s.board->rows)};
    double decode = 0, cut = 0, frame = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        eng::Image picture = eng::Image::load_from_file(file);
        benchmark::DoNotOptimize(picture.ptr());
        const auto t1 = std::chrono::steady_clock::now();
        game::board::PieceCutter cutter(s.board->prepared_picture(), grid, s.board->knobs);
        for (int id = 0; id < grid.total(); ++id) benchmark::DoNotOptimize(cutter.cut_jigsaw(id, 1.0).image.ptr());
        const auto t2 = std::chrono::steady_clock::now();
        s.board->queue_redraw();
        s.renderer.render();
        const auto t3 = std::chrono::steady_clock::now();
        decode += std::chrono::duration<double>(t1 - t0).count();
        cut += std::chrono::duration<double>(t2 - t1).count();
        frame += std::chrono::duration<double>(t3 - t2).count();
    }
    const double n = double(state.iterations());
    state.counters["decode_ms"] = decode * 1e3 / n;
    state.counters["cut_ms"] = cut * 1e3 / n;
    state.counters["frame_ms"] = frame * 1e3 / n;
}

class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) times_ms[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times_ms;
};

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);
    game::app::register_app_classes();
    eng::log::Capture quiet;  // the resolver's timing lines stay out of the figures
    for (int pieces : {24, 192}) {
        const std::string n = std::to_string(pieces);
        benchmark::RegisterBenchmark(("essential_" + n).c_str(), essential_work, pieces)
            ->Unit(benchmark::kMillisecond)->Iterations(5);
        benchmark::RegisterBenchmark(("cold_start_" + n).c_str(), start_to_first_frame, pieces, true)
            ->Unit(benchmark::kMillisecond)->Iterations(5);
        benchmark::RegisterBenchmark(("warm_start_" + n).c_str(), start_to_first_frame, pieces, false)
            ->Unit(benchmark::kMillisecond)->Iterations(5);
    }
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    bool within = true;
    for (int pieces : {24, 192}) {
        const std::string n = std::to_string(pieces);
        const double base = collector.times_ms["essential_" + n];
        if (base <= 0.0) continue;
        for (const char* kind : {"cold", "warm"}) {
            const auto found = collector.times_ms.find(std::string(kind) + "_start_" + n);
            if (found == collector.times_ms.end()) continue;
            const double limit = std::string(kind) == "cold" ? 3.0 : 2.0;
            const double ratio = found->second / base;
            std::printf("%s start %s pieces: %.1f ms, essential work %.1f ms, ratio %.2f (limit %.0f)\n", kind,
                        n.c_str(), found->second, base, ratio, limit);
            if (ratio >= limit) within = false;
        }
    }
    return within ? 0 : 1;
}
