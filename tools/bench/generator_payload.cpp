// A puzzle's payload from the generator the running game uses: the real
// game up to its home hub (its lesson engines, word banks and pictures
// loaded as at start-up), one START through the hub's pages so the session
// has found its generator, then, for each of the route's packaged opening
// puzzles in turn, generate_for_progress and the picture built for the
// board, with the generator's caches and the loaded pictures forgotten first
// (a puzzle not seen before), and again warm. Each is printed next to the
// essential work of the same payload measured in the same run: decoding the
// picture file it names, and one JSON write and parse of the payload.
//
//   bench_generator_payload [ROUNDS]   (default 3 rounds of the 13 puzzles)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/json.h"
#include "engine/loader/resource_loader.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/platform/application.h"
#include "engine/render/image.h"
#include "engine/scene/scene_tree.h"
#include "engine/thread/task_pool.h"
#include "game/app/app_identity.h"
#include "game/generator/generator_contract.h"
#include "game/generator/puzzle_generator.h"
#include "game/hub/hub_contract.h"
#include "tools/hub_road.h"
#include "tools/fresh_user_folder.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace gk = game::generator::contract::keys;
constexpr int kOpeningPuzzles = 13;  // the route positions the packaged pictures cover
constexpr double kFirstBar = 3.0, kWarmBar = 2.0;

double ms_since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

struct Sums {
    double payload_ms = 0, essential_ms = 0;
    int count = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const tools::FreshUserFolder user_folder("qbk_bench_generator");
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QBK_SPEECH", "off", 0);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);

    Sums first, warm;
    int missing_pictures = 0;
    {
        eng::log::Capture quiet;  // the generator's timing lines stay out of the figures
        tools::HubRoad road({1920, 1080});
        if (road.controller == nullptr || !road.start(12)) return 1;
        eng::SceneTree& tree = road.tree;
        auto* generator = dynamic_cast<game::generator::PuzzleGenerator*>(tree.get_root()->find_child("PuzzleGenerator"));
        if (generator == nullptr) {
            std::printf("the game has no PuzzleGenerator\n");
            return 1;
        }
        const eng::Vector2i size{std::max(256, generator->generated_texture_width),
                                 std::max(256, generator->generated_texture_height)};
        const auto one_payload = [&](int position, Sums& sums) {
            const Clock::time_point start = Clock::now();
            generator->set_meta(game::hub::contract::language_route_position_meta, position);
            const eng::Dictionary payload = generator->generate_for_progress(position, 8, "en");
            const bool built = bool(generator->build_generated_texture(payload, size));
            sums.payload_ms += ms_since(start);
            // The essential work: the picture it names decoded, the payload written and read.
            const Clock::time_point essential = Clock::now();
            const std::string file = eng::files::resolve_resource_path(generator->_last_selected_real_photo_path).value_or("");
            const eng::Image picture = eng::Image::load_from_file(file);
            const eng::JsonParseResult parsed = eng::json_parse(eng::json_stringify(payload));
            sums.essential_ms += ms_since(essential);
            missing_pictures += !built || picture.get_width() <= 0;
            (void)parsed;
            ++sums.count;
        };
        for (int round = 0; round < rounds; ++round) {
            for (int position = 0; position < kOpeningPuzzles; ++position) {
                generator->clear_fast_runtime_cache();
                eng::loader::clear();
                one_payload(position, first);
                one_payload(position, warm);
            }
        }
    }
    const auto print = [](const char* kind, const Sums& sums, double bar) {
        const double payload = sums.payload_ms / sums.count, essential = sums.essential_ms / sums.count;
        const double ratio = payload / essential;
        std::printf("%s payload with its picture: %.2f ms; essential work (decode its picture, JSON write+parse) "
                    "%.2f ms; ratio %.2f (bar <= %.0f: %s) over %d payloads\n",
                    kind, payload, essential, ratio, bar, ratio <= bar ? "met" : "NOT MET", sums.count);
    };
    print("new  ", first, kFirstBar);
    print("again", warm, kWarmBar);
    if (missing_pictures > 0) std::printf("payloads without a picture: %d\n", missing_pictures);
    eng::task_pool().stop();
    return 0;
}
