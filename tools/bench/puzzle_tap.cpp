// The first PUZZLE tap on the home hub, on the real game in its window,
// stepped and drawn on the real clock at 60 Hz with the audio on: the hub
// reached through SKIP AD and PUZZLE tapped through the engine's input
// dispatch as a player can, in the first frame after the one that showed
// it, while the hub's staged construction, its warm-up and the dictionary's
// still run; every shown frame timed for the second after the tap. With
// `late`, the tap comes instead once the hub settled, 3 s after the
// dictionary's warm-up (and the hub's frames before it, while the world
// page is drawn ahead, are timed too). Printed next to a reference measured
// in the same run: the same tap again after HOME, when the world page has
// been shown once. A tap that did not open the world page is said not
// measured, and the program then fails.
//
//   bench_puzzle_tap [WIDTHxHEIGHT] [late]   (default 1280x720)
#include <algorithm>
#include <cstdio>
#include <string_view>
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
    bool opened_world_page = false;
    double worst_frame_ms = 0;  // between shown frames
    double worst_work_ms = 0;   // a frame's own work
    int long_frames = 0;
};

// The frames since the last mark, into `out`.
void take(bench::PacedGame& game, Tap& out) {
    game.run_now([&game, &out] {
        const std::vector<double>& work = game.frame_work_ms();
        const std::vector<eng::Button*> cards = game.controller->world_cards();
        const bool opened = !cards.empty() && cards.front()->is_visible_in_tree();
        out = {true, opened, game.worst_frame_ms(), work.empty() ? 0.0 : *std::ranges::max_element(work),
               game.long_frames()};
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

// Prints the figure; false when it was not measured.
bool print(const char* what, const Tap& tap, const Tap& reference, bool opens_world_page = true) {
    if (!tap.measured || (opens_world_page && !tap.opened_world_page)) {
        std::printf("%-26s not measured: %s\n", what,
                    tap.measured ? "the tap did not open the world page" : "the road did not reach it");
        return false;
    }
    std::printf("%-26s longest frame %5.1f ms (%.1fx the reference's %.1f ms), its work %5.1f ms; %d over %.1f ms "
                "(bar: none: %s)\n",
                what, tap.worst_frame_ms, reference.worst_frame_ms > 0 ? tap.worst_frame_ms / reference.worst_frame_ms : 0.0,
                reference.worst_frame_ms, tap.worst_work_ms, tap.long_frames, bench::kLongFrameMs,
                tap.long_frames == 0 ? "met" : "NOT MET");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 1280, height = 720;
    if (argc > 1) std::sscanf(argv[1], "%dx%d", &width, &height);
    const bool late = argc > 2 && std::string_view(argv[2]) == "late";
    const tools::FreshUserFolder user_folder("qbk_bench_puzzle_tap");
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QBK_SPEECH", "off", 0);
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);

    Tap quiet, first, second;
    bool finished = false;
    {
        eng::log::Capture silenced;  // the game's diagnostic lines stay out of the figures
        bench::PacedGame game({width, height});
        if (!game.create()) {
            std::printf("not measured: the game could not be created\n");
            return 1;
        }
        if (late) {
            game.reach_hub(0.0);
            game.run_now([&game] { game.mark(); });
            game.wait_until([&game] { return tools::dictionary_warmed_up(*game.controller); });
            game.wait(3.0);  // the child reads the hub
            take(game, quiet);
        } else {
            game.reach_hub_shown();
        }
        tap_puzzle(game, first);
        game.wait_until([&game] {
            return game.controller->deferred_boot_complete() && tools::dictionary_warmed_up(*game.controller);
        });
        game.tap([&game] { return game.controller->top_home_button(); });
        game.wait(1.5);
        tap_puzzle(game, second);
        game.run(90.0);
        finished = game.finished();
    }
    std::printf("PUZZLE on the hub at %d x %d, 60 Hz pacing, %s:\n", width, height,
                late ? "tapped once the hub settled" : "tapped as the hub shows");
    bool measured = true;
    if (late) measured = print("the hub before it", quiet, second, false);
    measured = print("first tap", first, second) && measured;
    measured = print("reference: a second tap", second, second) && measured;
    if (!finished) std::printf("the road did not reach its end\n");
    eng::task_pool().stop();
    return finished && measured ? 0 : 1;
}
