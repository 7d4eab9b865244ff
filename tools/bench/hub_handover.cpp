// SKIP AD to the home hub and the 8 s after, on the real game in its window,
// stepped and drawn on the real clock at 60 Hz: the intro plays until its
// SKIP AD button shows, the button is tapped through the engine's input
// dispatch, and every shown frame is timed from the tap until the hub's
// staged construction is done (the hand-over), then for 8 s of the hub at
// rest. Each phase's longest frame and its frames over two and over one
// refresh are printed next to a reference measured in the same run: 3 s of
// the same hub later, when nothing is left to build.
//
//   bench_hub_handover [WIDTHxHEIGHT]   (default 1920x1080)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/os/log.h"
#include "engine/platform/application.h"
#include "engine/thread/task_pool.h"
#include "game/app/app_identity.h"
#include "tools/fresh_user_folder.h"
#include "tools/bench/paced_game.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kRefreshMs = 1000.0 / 60.0;
// Shown this long after the frame before, a frame missed a refresh (the
// pacing's own jitter stays well under half a refresh).
constexpr double kLateMs = 1.5 * kRefreshMs;

struct Phase {
    explicit Phase(const char* what) : name(what) {}
    const char* name;
    bool measured = false;
    std::vector<double> frame_ms;  // between shown frames
    std::vector<double> work_ms;   // each frame's own work

    double worst() const { return frame_ms.empty() ? 0.0 : *std::ranges::max_element(frame_ms); }
    int over(double ms) const { return int(std::ranges::count_if(frame_ms, [ms](double f) { return f > ms; })); }
    int work_over(double ms) const { return int(std::ranges::count_if(work_ms, [ms](double f) { return f > ms; })); }
    static double p99(std::vector<double> values) {
        if (values.empty()) return 0.0;
        std::ranges::sort(values);
        return values[std::min(values.size() - 1, values.size() * 99 / 100)];
    }
};

void take(bench::PacedGame& game, Phase& phase) {
    const auto& shown = game.frames();
    for (std::size_t i = 1; i < shown.size(); ++i)
        phase.frame_ms.push_back(std::chrono::duration<double, std::milli>(shown[i] - shown[i - 1]).count());
    phase.work_ms = game.frame_work_ms();
    phase.measured = true;
    game.mark();
}

eng::Node* skip_ad_button(bench::PacedGame& game) {
    auto* launcher = dynamic_cast<game::app::QBKLauncher*>(game.tree.get_current_scene());
    eng::Node* intro = launcher != nullptr ? launcher->intro_instance() : nullptr;
    auto* button = intro != nullptr ? dynamic_cast<eng::Button*>(intro->find_child("QuillbrookSkipAdButton")) : nullptr;
    return button != nullptr && button->is_visible_in_tree() ? button : nullptr;
}

game::hub::StarlingmoorGameController* hub_controller(bench::PacedGame& game) {
    eng::Node* scene = game.tree.get_current_scene();
    auto* launcher = dynamic_cast<game::app::QBKLauncher*>(scene);
    eng::Node* runtime = launcher != nullptr ? launcher->runtime_instance() : scene;
    return runtime != nullptr ? runtime->get_node_as<game::hub::StarlingmoorGameController>("MainGame/StarlingmoorRoot")
                              : nullptr;
}

void print(const Phase& phase, const Phase& reference) {
    if (!phase.measured) {
        std::printf("%-22s not reached\n", phase.name);
        return;
    }
    const double ref_p99 = Phase::p99(reference.frame_ms);
    std::printf("%-22s %4zu frames; longest %6.1f ms (%.1fx the reference p99 %.1f ms); %d over %.1f ms (bar: none: "
                "%s); %d over %.1f ms (a refresh missed); %d frames whose work passed %.1f ms, longest work %.1f ms\n",
                phase.name, phase.frame_ms.size(), phase.worst(), ref_p99 > 0 ? phase.worst() / ref_p99 : 0.0,
                ref_p99, phase.over(bench::kLongFrameMs), bench::kLongFrameMs,
                phase.over(bench::kLongFrameMs) == 0 ? "met" : "NOT MET", phase.over(kLateMs), kLateMs,
                phase.work_over(kRefreshMs), kRefreshMs,
                phase.work_ms.empty() ? 0.0 : *std::ranges::max_element(phase.work_ms));
}

}  // namespace

int main(int argc, char** argv) {
    int width = 1920, height = 1080;
    if (argc > 1) std::sscanf(argv[1], "%dx%d", &width, &height);
    const eng::Vector2i size{width, height};
    const tools::FreshUserFolder user_folder("qbk_bench_handover");
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QBK_SPEECH", "off", 0);
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);

    Phase handover("SKIP AD -> hub"), after("the 8 s after"), reference("reference: hub at rest");
    bool finished = false;
    {
        eng::log::Capture quiet;  // the game's diagnostic lines stay out of the figures
        bench::PacedGame game(size);
        if (!game.create()) return 1;
        game.wait_until([&game] { return skip_ad_button(game) != nullptr; });
        game.wait(0.5);  // a child reads the button before tapping it
        game.tap([&game] {
            game.mark();
            return dynamic_cast<eng::Control*>(skip_ad_button(game));
        });
        game.wait_until([&game, &handover] {
            game::hub::StarlingmoorGameController* controller = hub_controller(game);
            if (controller == nullptr || !controller->deferred_boot_complete()) return false;
            take(game, handover);
            return true;
        });
        game.wait(8.0);
        game.run_now([&game, &after] { take(game, after); });
        game.wait(3.0);
        game.run_now([&game, &reference] { take(game, reference); });
        game.run(60.0);
        finished = game.finished();
    }
    std::printf("hub hand-over at %d x %d, 60 Hz pacing:\n", width, height);
    print(handover, reference);
    print(after, reference);
    print(reference, reference);
    if (!finished) std::printf("the road did not reach its end\n");
    eng::task_pool().stop();
    return 0;
}
