// Language puzzles in a row from a warm generator: 10,000 generate_for_progress
// calls, each from the next route position, against a JSON write and parse of
// the same payloads, in one run. Generation is table work, so a payload must
// cost less than three JSON round trips of itself.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/scene/scene_tree.h"
#include "game/app/game_setup.h"
#include "game/generator/generator_contract.h"
#include "game/generator/puzzle_generator.h"
#include "game/hub/hub_contract.h"
#include "game/lessons/lessons_contract.h"
#include "tools/bench/rate_reporter.h"

namespace {

namespace gk = game::generator::contract::keys;
namespace lessons = game::lessons::contract;
constexpr int kPayloads = 10000;

// A learning route stand-in: one A to Z unit per position, shaped like the
// route's own units (word keys, sentence, picture keys, scene blueprint).
class RouteStandIn : public eng::Node {
    ENG_CLASS(RouteStandIn, eng::Node)

    static void bind_members(eng::ClassInfo& c) {
        c.method(lessons::language_global_priority_unit, [](RouteStandIn&, std::int64_t position, std::int64_t,
                                                            const std::string&) {
            static const char* const kWords[] = {"Apple", "Ant", "Airplane", "Anchor", "Arrow"};
            const std::int64_t slot = position % 520;
            const std::string letter(1, char('A' + slot / 20));
            const std::string word = kWords[position % 5];
            return eng::Dictionary{
                {gk::puzzle_id, 1001 + slot},
                {gk::letter, letter},
                {gk::word, word},
                {gk::dictionary_word, eng::to_lower(word)},
                {"az_frame", slot % 20 + 1},
                {gk::sentence, eng::format("%s is for %s.", letter, word)},
                {gk::english_level, 1},
                {gk::category, "language"},
                {gk::file_name, "res://assets/backgrounds/puzzle/" + letter + ".png"},
                {gk::image_path, "res://assets/backgrounds/puzzle/" + letter + ".png"},
                {gk::kids_language_az_520_lock, true},
                {"language_priority_phase", "10_letter_cycles"},
                {"language_priority_position", position},
                {gk::real_scene, eng::Dictionary{{gk::scene_key, eng::to_lower(word)},
                                                 {gk::main_subject, word},
                                                 {gk::environment, "language learning scene"},
                                                 {gk::support_objects, eng::PackedStringArray{eng::to_lower(word), "kids", "picture"}}}},
                {gk::visual_objects, eng::PackedStringArray{eng::to_lower(word)}},
            };
        });
        c.method(lessons::build_smart_highlight_meta, [](RouteStandIn&, const std::string& word, const std::string&,
                                                        const std::string& mode) {
            return eng::Dictionary{{"educational_focus_word", word}, {"smart_highlight_word", eng::to_lower(word)},
                                   {"smart_highlight_enabled", true}, {"learning_keyword_mode", mode}};
        });
    }
};

struct Warm {
    eng::SceneTree tree;
    game::generator::PuzzleGenerator* generator = nullptr;
    std::int64_t position = 0;

    Warm() {
        game::app::register_app_classes();
        generator = new game::generator::PuzzleGenerator();
        generator->debug_prints = false;
        auto* route = new RouteStandIn();
        route->set_name("LessonEngines");
        generator->add_child(route);
        tree.get_root()->add_child(generator);
        next();
    }
    eng::Dictionary next() {
        generator->set_meta(game::hub::contract::language_route_position_meta, position);
        return generator->generate_for_progress(position++, 8, "en");
    }
};

Warm& warm() {
    static Warm instance;
    return instance;
}

const std::vector<eng::Dictionary>& sample_payloads() {
    static const std::vector<eng::Dictionary> payloads = [] {
        Warm local;
        std::vector<eng::Dictionary> out;
        for (int i = 0; i < kPayloads; ++i) out.push_back(local.next());
        return out;
    }();
    return payloads;
}

void generate_payloads(benchmark::State& state) {
    Warm& w = warm();
    for (auto _ : state) {
        for (int i = 0; i < kPayloads; ++i) benchmark::DoNotOptimize(w.next());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kPayloads);
}

void json_round_trip(benchmark::State& state) {
    const std::vector<eng::Dictionary>& payloads = sample_payloads();
    for (auto _ : state) {
        for (const eng::Dictionary& payload : payloads) {
            eng::JsonParseResult parsed = eng::json_parse(eng::json_stringify(payload));
            benchmark::DoNotOptimize(parsed);
        }
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kPayloads);
}

BENCHMARK(generate_payloads)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(json_round_trip)->Unit(benchmark::kMillisecond)->MinTime(1.0);


}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::printf("payload JSON size: %zu bytes\n", eng::json_stringify(sample_payloads().front()).size());
    bench::RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double generate_rate = reporter.rates["generate_payloads"];
    const double json_rate = reporter.rates["json_round_trip"];
    benchmark::Shutdown();
    if (generate_rate <= 0 || json_rate <= 0) return 0;  // filtered run
    const double generate_us = 1e6 / generate_rate, json_us = 1e6 / json_rate;
    const double ratio = generate_us / json_us;
    std::printf("generate_for_progress: %.2f us per payload\nJSON write+parse:      %.2f us per payload\n"
                "ratio: %.2f (under 3.00 required) %s\n",
                generate_us, json_us, ratio, ratio < 3.0 ? "OK" : "TOO SLOW");
    return ratio < 3.0 ? 0 : 1;
}
