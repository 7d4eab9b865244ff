// The A to Z word puzzles: all 520 units of a cycle built in a row, against a
// JSON write and parse of the same units, in one run. A unit is one bank row
// and one template filled, so it must cost less than a JSON round trip of itself.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "engine/core/json.h"
#include "game/lessons/az_word_bank.h"
#include "game/lessons/az_word_unit.h"
#include "tools/bench/rate_reporter.h"

namespace {

namespace az = game::lessons;

az::AzUnitSettings settings() {
    az::AzUnitSettings s;
    s.asset_root = "res://assets/backgrounds/puzzle";
    return s;
}

void build_units(benchmark::State& state) {
    const az::AzUnitSettings s = settings();
    for (auto _ : state) {
        for (std::int64_t i = 0; i < az::kAzLessonCount; ++i) benchmark::DoNotOptimize(az::az_word_unit(i, s));
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * az::kAzLessonCount);
}

void json_round_trip(benchmark::State& state) {
    std::vector<eng::Dictionary> units;
    for (std::int64_t i = 0; i < az::kAzLessonCount; ++i) units.push_back(az::az_word_unit(i, settings()));
    for (auto _ : state) {
        for (const eng::Dictionary& unit : units) benchmark::DoNotOptimize(eng::json_parse(eng::json_stringify(unit)));
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * az::kAzLessonCount);
}

BENCHMARK(build_units)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(json_round_trip)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    az::az_word_unit(0, settings());  // the tables are read once, before timing
    bench::RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double unit_rate = reporter.rates["build_units"];
    const double json_rate = reporter.rates["json_round_trip"];
    benchmark::Shutdown();
    if (unit_rate <= 0 || json_rate <= 0) return 0;  // filtered run
    const double unit_us = 1e6 / unit_rate, json_us = 1e6 / json_rate;
    const double ratio = unit_us / json_us;
    std::printf("A to Z unit:      %.2f us per unit\nJSON write+parse: %.2f us per unit\n"
                "ratio: %.2f (under 1.00 required) %s\n",
                unit_us, json_us, ratio, ratio < 1.0 ? "OK" : "TOO SLOW");
    return ratio < 1.0 ? 0 : 1;
}
