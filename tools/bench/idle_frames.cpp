// What the game costs while nothing moves: the real game in its own window
// on the offscreen platform, stepped and drawn on the real clock at 60 Hz
// with the audio on, as a player runs it, at the home hub once its warm-up
// is over, then on a 12-piece and on a 192-piece puzzle at rest: the
// process's CPU time (every thread's: the game's, the workers', the
// audio's) as a share of one core, how many frames a second are painted,
// and the memory in use (RSS) at the hub. Printed next to a reference
// measured in the same run: an empty window stepped and drawn the same way.
//
//   bench_idle_frames [SECONDS] [WIDTHxHEIGHT]   (real seconds measured per phase,
//                                                default 5; default 1920x1080)
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "engine/os/log.h"
#include "engine/platform/application.h"
#include "engine/thread/task_pool.h"
#include "engine/ui/control.h"
#include "game/app/app_identity.h"
#include "tools/bench/paced_game.h"
#include "tools/dictionary_warm_up.h"
#include "tools/fresh_user_folder.h"

namespace {

double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double rss_mib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Rest {
    bool measured = false;
    double core_share = 0;  // of one core
    double painted_per_second = 0;
};

// Adds to the script: `seconds` of real time measured into `out`.
void measure(bench::PacedGame& game, double seconds, Rest& out) {
    auto start = std::make_shared<std::pair<double, std::uint64_t>>();
    game.run_now([&game, start] { *start = {cpu_seconds(), game.frames_painted()}; });
    game.wait(seconds);
    game.run_now([&game, start, seconds, &out] {
        out = {true, (cpu_seconds() - start->first) / seconds,
               double(game.frames_painted() - start->second) / seconds};
    });
}

// The hub settled: its staged construction, its warm-up and the
// dictionary's are over, and the workers' last results are in.
void settle(bench::PacedGame& game) {
    game.wait_until([&game] {
        return game.controller->deferred_boot_complete() && tools::dictionary_warmed_up(*game.controller);
    });
    game.wait(2.0);
}

// START on the setup page, and the board's pieces in and still.
void start_and_rest(bench::PacedGame& game, int pieces) {
    game.play_road_to_start(pieces);
    game.tap([&game] { return game.controller->setup_button("start"); });
    game.wait_until([&game] { return game.every_piece_visible(); });
    game.wait(2.5);
}

void print(const char* what, const Rest& rest, const Rest& reference, double bar) {
    if (!rest.measured) {
        std::printf("%-28s not reached\n", what);
        return;
    }
    std::printf("%-28s %6.2f %% of a core, %5.1f frames painted a second; reference %5.2f %%; bar < %.0f %%: %s\n", what,
                rest.core_share * 100, rest.painted_per_second, reference.core_share * 100, bar,
                rest.core_share * 100 < bar ? "met" : "NOT MET");
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 5.0;
    const tools::FreshUserFolder user_folder("qbk_idle_frames");
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QBK_SPEECH", "off", 0);
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);
    int width = 1920, height = 1080;
    if (argc > 2) std::sscanf(argv[2], "%dx%d", &width, &height);
    const eng::Vector2i size{width, height};

    Rest reference;
    {
        bench::PacedGame empty(size);
        auto* backdrop = new eng::Control();
        backdrop->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT);
        empty.tree.get_root()->add_child(backdrop);
        empty.wait(0.5);
        measure(empty, seconds, reference);
        empty.run(seconds + 10);
    }

    Rest hub, twelve, many;
    double hub_rss = 0;
    bool finished = false;
    {
        eng::log::Capture quiet;
        bench::PacedGame game(size);
        if (!game.create()) return 1;
        game.reach_hub();
        settle(game);
        game.run_now([&hub_rss] { hub_rss = rss_mib(); });
        measure(game, seconds, hub);
        start_and_rest(game, 12);
        measure(game, seconds, twelve);
        game.tap([&game] { return game.controller->back_home_button(); });
        game.wait(1.5);
        start_and_rest(game, 192);
        measure(game, seconds, many);
        game.run(120 + 4 * seconds);
        finished = game.finished();
    }
    print("home hub, nothing moving", hub, reference, 1);
    print("12-piece puzzle at rest", twelve, reference, 2);
    print("192-piece puzzle at rest", many, reference, 2);
    std::printf("RSS at the home hub, %dx%d, drawn: %.1f MiB (bar < 120 MiB: %s)\n", width, height, hub_rss,
                hub_rss < 120 ? "met" : "NOT MET");
    if (!finished) std::printf("the road did not reach its end\n");
    eng::task_pool().stop();
    return finished ? 0 : 1;
}
