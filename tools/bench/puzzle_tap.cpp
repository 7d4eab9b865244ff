// The first PUZZLE tap on the home hub, on the real game in its window,
// stepped and drawn on the real clock at 60 Hz with the audio on: the hub
// reached through SKIP AD and left to settle as a child would read it, then
// PUZZLE tapped through the engine's input dispatch, and every shown frame
// timed for the second after the tap (and the hub's seconds before it, from
// the end of its staged construction, while the world page is drawn ahead). Printed next to a reference measured
// in the same run: the same tap again after HOME, when the world page has
// been shown once.
//
//   bench_puzzle_tap [WIDTHxHEIGHT]   (default 1280x720)
#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/os/log.h"
#include "engine/platform/application.h"
#include "engine/thread/task_pool.h"
#include "game/app/app_identity.h"
#include "tools/bench/paced_game.h"
#include "tools/dictionary_warm_up.h"
#include "tools/fresh_user_folder.h"

namespace {

struct Tap {
    bool measured = false;
    double worst_frame_ms = 0;  // between shown frames
    double worst_work_ms = 0;   // a frame's own work
    int long_frames = 0;
};

// The frames since the last mark, into `out`.
void take(bench::PacedGame& game, Tap& out) {
    game.run_now([&game, &out] {
        const std::vector<double>& work = game.frame_work_ms();
        out = {true, game.worst_frame_ms(), work.empty() ? 0.0 : *std::ranges::max_element(work), game.long_frames()};
    });
}

// PUZZLE tapped, and the second after it measured into `out`.
void tap_puzzle(bench::PacedGame& game, Tap& out) {
    game.tap([&game] {
        game.mark();
        return game.controller->home_buttons().front();
    });
    game.wait(1.0);
    take(game, out);
}

void print(const char* what, const Tap& tap, const Tap& reference) {
    if (!tap.measured) {
        std::printf("%-26s not reached\n", what);
        return;
    }
    std::printf("%-26s longest frame %5.1f ms (%.1fx the reference's %.1f ms), its work %5.1f ms; %d over %.1f ms "
                "(bar: none: %s)\n",
                what, tap.worst_frame_ms, reference.worst_frame_ms > 0 ? tap.worst_frame_ms / reference.worst_frame_ms : 0.0,
                reference.worst_frame_ms, tap.worst_work_ms, tap.long_frames, bench::kLongFrameMs,
                tap.long_frames == 0 ? "met" : "NOT MET");
}

}  // namespace

int main(int argc, char** argv) {
    int width = 1280, height = 720;
    if (argc > 1) std::sscanf(argv[1], "%dx%d", &width, &height);
    const tools::FreshUserFolder user_folder("qbk_bench_puzzle_tap");
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QBK_SPEECH", "off", 0);
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);

    Tap quiet, first, second;
    bool finished = false;
    {
        eng::log::Capture silenced;  // the game's diagnostic lines stay out of the figures
        bench::PacedGame game({width, height});
        if (!game.create()) return 1;
        game.reach_hub(0.0);
        game.run_now([&game] { game.mark(); });
        game.wait_until([&game] { return tools::dictionary_warmed_up(*game.controller); });
        game.wait(3.0);  // the child reads the hub
        take(game, quiet);
        tap_puzzle(game, first);
        game.tap([&game] { return game.controller->top_home_button(); });
        game.wait(1.5);
        tap_puzzle(game, second);
        game.run(90.0);
        finished = game.finished();
    }
    std::printf("PUZZLE on the hub at %d x %d, 60 Hz pacing:\n", width, height);
    print("the hub before it", quiet, second);
    print("first tap", first, second);
    print("reference: a second tap", second, second);
    if (!finished) std::printf("the road did not reach its end\n");
    eng::task_pool().stop();
    return finished ? 0 : 1;
}
