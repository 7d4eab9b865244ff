// What the game costs while nothing moves: the real game at the home hub,
// then on a puzzle at rest, each frame stepped and drawn (a frame that shows
// nothing new is not painted), as a share of one core at 60 frames a second,
// and how many frames a second are painted. Printed next to a reference
// measured in the same run: an empty window's tree stepped and drawn the
// same way.
//
//   bench_idle_frames [SECONDS]   (game seconds measured per phase, default 5)
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/os/log.h"
#include "engine/platform/application.h"
#include "engine/render/renderer.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/thread/task_pool.h"
#include "engine/ui/control.h"
#include "game/app/app_identity.h"
#include "tools/dictionary_warm_up.h"
#include "tools/hub_road.h"

namespace {

constexpr double kFramesPerSecond = 60.0;

double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Rest {
    double core_share = 0;      // of one core at 60 frames a second
    double painted_per_second = 0;
};

Rest measure(eng::HeadlessLoop& loop, eng::OffscreenRenderer& renderer, double seconds) {
    const int frames = int(seconds * kFramesPerSecond);
    const std::uint64_t painted_before = renderer.get_frames_painted();
    const double before = cpu_seconds();
    loop.step_frames(frames);
    const double used = cpu_seconds() - before;
    return {used / seconds, double(renderer.get_frames_painted() - painted_before) / seconds};
}

void settle_warm_up(tools::HubRoad& road) {
    tools::step_in_real_time_until(*road.loop, [&road] {
        return road.controller->deferred_boot_complete() && tools::dictionary_warmed_up(*road.controller);
    });
    eng::task_pool().wait_idle();  // the workers' last results
    road.loop->advance_seconds(0.5);
}

void print(const char* what, const Rest& rest, const Rest& reference, double bar) {
    std::printf("%-28s %6.2f %% of a core, %5.1f frames painted a second; reference %5.2f %%; bar < %.0f %%\n", what,
                rest.core_share * 100, rest.painted_per_second, reference.core_share * 100, bar);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QBK_SPEECH", "off", 0);
    setenv("QBK_AUDIO", "off", 0);
    const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 5.0;
    const std::filesystem::path user_folder =
        std::filesystem::temp_directory_path() / ("qbk_idle_frames_" + std::to_string(getpid()));
    setenv("QBK_USER_DIR", user_folder.c_str(), 1);
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);
    eng::log::Capture quiet;
    const eng::Vector2i size{1920, 1080};

    Rest reference;
    {
        eng::SceneTree tree;
        eng::OffscreenRenderer renderer(tree, size);
        renderer.install_as_draw_hook();
        auto* backdrop = new eng::Control();
        backdrop->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT);
        tree.get_root()->add_child(backdrop);
        eng::HeadlessLoop loop{tree};
        loop.step_frames(10);
        reference = measure(loop, renderer, seconds);
    }

    Rest hub, puzzle;
    {
        tools::HubRoad road(size);
        if (road.controller == nullptr) return 1;
        road.renderer.install_as_draw_hook();
        road.loop->advance_seconds(8.0);  // the hub settles: its entrance and the warm-up are over
        // The fake clock runs those seconds many times faster than real time,
        // and the warm-up's steps are budgeted in real time, so on a busy
        // machine it may not be over yet: its frames are stepped, a
        // millisecond apart, until it is, as it is for a player by then.
        settle_warm_up(road);
        hub = measure(*road.loop, road.renderer, seconds);

        if (!road.start()) return 1;
        road.loop->advance_seconds(2.5);  // the pieces are in and still
        puzzle = measure(*road.loop, road.renderer, seconds);
    }
    print("home hub, nothing moving", hub, reference, 1);
    print("puzzle at rest", puzzle, reference, 2);
    std::error_code ignored;
    std::filesystem::remove_all(user_folder, ignored);
    return 0;
}
