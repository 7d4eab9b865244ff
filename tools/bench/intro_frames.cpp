// The intro's frame costs, each next to a baseline measured in the same run:
// launch to the intro's first frame against launch to the first frame of the
// launcher showing, in place of the intro, what that frame shows drawn
// plainly (the intro's background pair, each picture decoded from its file:
// the blurred copy over the whole window, the picture over it in its own
// shape; the pieces come after that frame), kept under 1.5x. Both are timed
// the same way, on the road the game's main takes: from a fresh tree with
// idle workers, through the window's set-up and the launcher, to the frame
// the window paints when it is first shown (in one process, after the
// platform is up: process start and linking are bench_startup's). And at
// 1920 x 1080 the worst frame of a video burst against one reference frame
// that draws the same kind of picture (a full-screen picture of the video's
// size whose pixels change every frame, as a video's do), with the burst
// frames that overran the 60 Hz budget (a dropped frame on screen) counted
// and the main thread's CPU time beside the worst.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "engine/input/window_input.h"
#include "engine/loader/resource_loader.h"
#include "engine/os/files.h"
#include "engine/platform/application.h"
#include "engine/render/game_window.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/viewport.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/texture_rect.h"
#include "engine/thread/main_thread_queue.h"
#include "engine/thread/task_pool.h"
#include "game/app/app_identity.h"
#include "game/app/game_setup.h"
#include "game/app/global_services.h"
#include "game/app/qbk_launcher.h"
#include "game/intro/intro_piece_layer.h"
#include "tools/fresh_user_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The CPU time the calling thread has used, in milliseconds.
double thread_cpu_ms() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// What the intro's first frame shows, each picture decoded from its file and
// drawn plainly: the blurred copy covering the window, the picture over it
// in its own shape, as large as the window allows.
void add_plain_intro_background(eng::Node* parent) {
    auto add_picture = [parent](const char* path, eng::TextureRect::StretchMode stretch) {
        auto* picture = new eng::TextureRect();
        picture->set_texture(eng::ImageTexture::create_from_image(
            eng::Image::load_from_file(eng::files::resolve_resource_path(path).value_or(""))));
        picture->set_expand_mode(eng::TextureRect::EXPAND_IGNORE_SIZE);
        picture->set_stretch_mode(stretch);
        picture->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT);
        parent->add_child(picture);
    };
    add_picture("res://assets/intro/intro_bg_blur.png", eng::TextureRect::STRETCH_KEEP_ASPECT_COVERED);
    add_picture("res://assets/intro/intro_bg.png", eng::TextureRect::STRETCH_KEEP_ASPECT_CENTERED);
}

// Lets the work a launch left on the workers and its results finish, so the
// next launch starts with idle workers, as a launched program does.
void finish_leftover_work() {
    for (int round = 0; round < 2; ++round) {
        eng::task_pool().wait_idle();
        eng::main_thread_queue().drain();
    }
}

// Launches that showed no frame, without the intro and with it: the median
// of the others would hide them.
int launches_without_frame[2] = {0, 0};

// Launch to the first drawn frame, on the road the game's own main takes: a
// new window, the launcher with its intro (or with what the intro's first
// frame shows drawn plainly), the window shown, timed until the frame the
// window paints when it is first shown (the tree's steps begin after it).
void first_frame(benchmark::State& state, bool with_intro) {
    const eng::Vector2i size{1280, 720};
    for (auto _ : state) {
        finish_leftover_work();
        eng::loader::clear();  // a launch finds no picture loaded yet
        eng::install_viewport_root();
        auto tree = std::make_unique<eng::SceneTree>();
        const Clock::time_point start = Clock::now();
        {
            eng::WindowOptions options;
            options.size = size;
            eng::GameWindow window(*tree, options);
            eng::WindowInput::attach(window, *tree);
            if (with_intro) {
                game::app::create_game(*tree);
            } else {
                game::app::register_app_classes();
                game::app::install_global_services(*tree);
                auto* launcher = dynamic_cast<game::app::QBKLauncher*>(eng::load_scene(game::app::kLauncherScenePath)->instantiate());
                launcher->set_scene_paths("res://assets/scenes/no_intro.json", game::app::QBKLauncher::RUNTIME_SCENE_PATH);
                tree->get_root()->add_child(launcher);
                tree->set_current_scene(launcher);
                add_plain_intro_background(launcher);
            }
            window.show();
            while (window.get_frames_painted() == 0 || window.get_last_frame_stats().items == 0) {
                eng::platform::process_platform_events();
                if (ms_since(start) > 5000) {
                    ++launches_without_frame[with_intro];
                    state.SkipWithError("the window showed no frame");
                    break;
                }
            }
            state.SetIterationTime(ms_since(start) / 1000.0);
        }
        tree.reset();
    }
}

struct BurstFigures {
    std::string not_measured;  // why no burst was measured; empty when one was
    double reference_ms = 0, worst_burst_ms = 0;
    // The main thread's CPU time in the worst frame, and the most it took in
    // any burst frame: a frame far longer than its CPU time waited for a core.
    double worst_frame_cpu_ms = 0, most_cpu_ms = 0;
    int burst_frames = 0, frames_over_budget = 0;
    eng::Vector2i video_size{1280, 720};
};

// Sleeps out the rest of a 60 Hz frame that took `ms`.
void pace(double ms) {
    std::this_thread::sleep_for(std::chrono::microseconds(std::max(0, int((1000.0 / 60 - ms) * 1000))));
}

// The worst of 60 paced frames of a full-screen picture of the video's size
// given new pixels every frame, painted at 1920 x 1080.
double picture_frame_ms(eng::Vector2i video_size) {
    eng::SceneTree tree;
    eng::HeadlessLoop loop(tree);
    eng::OffscreenRenderer renderer(tree, {1920, 1080});
    eng::Image picture = eng::Image::create(int(video_size.x), int(video_size.y));
    const eng::Ref<eng::ImageTexture> texture = eng::ImageTexture::create_from_image(picture);
    auto* rect = new eng::TextureRect();
    rect->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT);
    rect->set_expand_mode(eng::TextureRect::EXPAND_IGNORE_SIZE);
    rect->set_stretch_mode(eng::TextureRect::STRETCH_KEEP_ASPECT_COVERED);
    rect->set_texture(texture);
    tree.get_root()->add_child(rect);
    double worst = 0;
    for (int i = 0; i < 60; ++i) {
        picture.fill(eng::Color(0.2 + 0.01 * (i % 50), 0.4, 0.6, 1.0));
        const Clock::time_point start = Clock::now();
        texture->update(picture);
        loop.step();
        renderer.render();
        const double ms = ms_since(start);
        if (i >= 5) worst = std::max(worst, ms);
        pace(ms);
    }
    return worst;
}

// Frames paced at 60 a second in real time, so the burst's decoder runs as it would on screen.
BurstFigures measure_burst() {
    BurstFigures figures;
    eng::install_viewport_root();
    eng::SceneTree tree;
    eng::HeadlessLoop loop(tree);
    eng::OffscreenRenderer renderer(tree, {1920, 1080});
    game::app::create_game(tree);
    auto* launcher = dynamic_cast<game::app::QBKLauncher*>(tree.get_current_scene());
    auto* player = launcher->intro_instance()->get_node_as<game::intro::IntroPieceLayer>("PieceLayer");
    player->auto_start_on_ready = false;
    double frame_cpu_ms = 0;
    auto paced_frame = [&] {
        const Clock::time_point start = Clock::now();
        const double cpu_start = thread_cpu_ms();
        loop.step();
        renderer.render();
        const double ms = ms_since(start);
        frame_cpu_ms = thread_cpu_ms() - cpu_start;
        pace(ms);
        return ms;
    };
    bool video_ready = false;
    for (int i = 0; i < 600 && !video_ready; ++i) {
        video_ready = player->_qbk_take_threaded_video_if_ready_aaa() != nullptr;
        if (!video_ready) paced_frame();
    }
    if (!video_ready) {
        figures.not_measured = "the intro's video was not ready after 600 frames";
        return figures;
    }
    for (int i = 0; i < 30; ++i) paced_frame();
    player->start_intro_puzzle();
    for (int i = 0; i < 120 && player->video_player() == nullptr; ++i) paced_frame();
    const eng::VideoStreamPlayer* video = player->video_player();
    if (video == nullptr) {
        figures.not_measured = "no video burst started within 120 frames of the intro's start";
        return figures;
    }
    while (player->video_player() == video && video != nullptr) {
        const double ms = paced_frame();
        if (player->video_player() != video) break;
        ++figures.burst_frames;
        if (const auto texture = video->get_video_texture()) figures.video_size = {texture->get_width(), texture->get_height()};
        if (ms > figures.worst_burst_ms) {
            figures.worst_burst_ms = ms;
            figures.worst_frame_cpu_ms = frame_cpu_ms;
        }
        figures.most_cpu_ms = std::max(figures.most_cpu_ms, frame_cpu_ms);
        if (ms > 1000.0 / 60) ++figures.frames_over_budget;
    }
    if (figures.burst_frames == 0) {
        figures.not_measured = "the video burst showed no frame";
        return figures;
    }
    figures.reference_ms = picture_frame_ms(figures.video_size);
    return figures;
}

// Keeps each benchmark's median and the first error a run of it met.
struct Collector : benchmark::ConsoleReporter {
    std::map<std::string, double> medians_ms;
    std::map<std::string, std::string> errors;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            if (run.error_occurred) errors.emplace(name, run.error_message);
            else if (run.aggregate_name == "median") medians_ms[name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Why `name` has no median; empty when it has one.
    std::string not_measured(const std::string& name, int launches_failed) const {
        if (auto error = errors.find(name); error != errors.end()) return name + ": " + error->second;
        if (launches_failed > 0) return name + ": " + std::to_string(launches_failed) + " launches showed no frame";
        return medians_ms.contains(name) ? "" : name + " did not run";
    }
};

}  // namespace

int main(int argc, char** argv) {
    const tools::FreshUserFolder user_folder("qbk_bench_intro");
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);
    for (const bool with_intro : {false, true}) {
        benchmark::RegisterBenchmark(with_intro ? "launch_to_intro_first_frame" : "launch_to_plain_pictures_first_frame",
                                     first_frame, with_intro)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(3)
            ->Repetitions(7)
            ->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    bool all_measured = true;
    const std::string plain_missing =
        collector.not_measured("launch_to_plain_pictures_first_frame", launches_without_frame[false]);
    const std::string intro_missing = collector.not_measured("launch_to_intro_first_frame", launches_without_frame[true]);
    if (!plain_missing.empty() || !intro_missing.empty()) {
        std::printf("launch to first frame: not measured: %s\n", (intro_missing.empty() ? plain_missing : intro_missing).c_str());
        all_measured = false;
    } else {
        const double plain = collector.medians_ms["launch_to_plain_pictures_first_frame"];
        const double intro = collector.medians_ms["launch_to_intro_first_frame"];
        const double ratio = intro / plain;
        std::printf("launch to first frame: intro %.2f ms, its background drawn plainly %.2f ms (medians); ratio %.2f "
                    "(bar < 1.5: %s)\n",
                    intro, plain, ratio, ratio < 1.5 ? "met" : "NOT MET");
    }
    const BurstFigures burst = measure_burst();
    if (!burst.not_measured.empty()) {
        std::printf("1920x1080: worst frame of a video burst: not measured: %s\n", burst.not_measured.c_str());
        return 1;
    }
    std::printf("1920x1080: worst frame of a video burst %.2f ms over %d frames (its main thread's CPU %.2f ms; the most "
                "in any burst frame %.2f ms); worst frame of a full-screen %dx%d picture with new pixels %.2f ms; ratio "
                "%.2f; frames over the 60 Hz budget %d (bar 0: %s)\n",
                burst.worst_burst_ms, burst.burst_frames, burst.worst_frame_cpu_ms, burst.most_cpu_ms,
                int(burst.video_size.x), int(burst.video_size.y), burst.reference_ms,
                burst.worst_burst_ms / burst.reference_ms, burst.frames_over_budget,
                burst.frames_over_budget == 0 ? "met" : "NOT MET");
    return all_measured ? 0 : 1;
}
