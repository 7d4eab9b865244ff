// The psychology curriculum's cost, in one run, against reading and parsing
// one track's lesson file (what its first request does): a later request of
// the same track, which is a look-up, and one whole psychology unit.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/core/json.h"
#include "engine/os/app_info.h"
#include "engine/os/files.h"
#include "game/app/app_identity.h"
#include "game/generator/puzzle_generator.h"
#include "game/lessons/lesson_engines.h"
#include "game/lessons/psychology_curriculum.h"
#include "tools/bench/rate_reporter.h"

namespace {

using namespace game::lessons;

constexpr const char* kTrackFile = "data/psychology/communication/communication_lessons.json";

// The baseline: each iteration reads the file, parses it and extracts the lessons again, with
// nothing kept between iterations. Only the path is worked out beforehand.
void first_read_of_a_track(benchmark::State& state) {
    const std::string path = eng::files::content_path(kTrackFile);
    for (auto _ : state) {
        const std::optional<std::string> text = eng::files::read_text(path);
        const eng::JsonParseResult parsed = eng::json_parse(text.value_or(""));
        benchmark::DoNotOptimize(psychology_extract_lessons_from_json(parsed.value, "communication").size());
    }
}

void later_request_of_a_track(benchmark::State& state) {
    PsychologyCurriculum curriculum;
    // Makes the track's first request outside the timed loop, so the loop sees only later ones.
    curriculum.rows_for_mode("communication", {}, nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(curriculum.rows_for_mode("communication", {}, nullptr).size());
}

void one_psychology_unit(benchmark::State& state) {
    game::generator::PuzzleGenerator generator;  // the engines' settings, quiet
    generator.debug_prints = false;
    generator.qbk_psychology_curriculum_print_loads = false;
    auto* engines = new LessonEngines();
    generator.add_child(engines);
    // Requests the track once before timing, so that loading it does not fall into the first unit.
    engines->psychology_curriculum_for_mode("communication");
    // Goes up with every unit, so each iteration asks for the next one (0, 1, 2 and so on) instead
    // of repeating the same request.
    std::int64_t count = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(engines->generate_psychology_engine(count++, 7, "en", "communication").size());
}

BENCHMARK(first_read_of_a_track)->Unit(benchmark::kMicrosecond);
BENCHMARK(later_request_of_a_track)->Unit(benchmark::kMicrosecond);
BENCHMARK(one_psychology_unit)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    eng::set_app_info(game::app::app_identity());
    benchmark::Initialize(&argc, argv);
    bench::TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.seconds;
    const double read = t["first_read_of_a_track"][""];
    // Both ratios divide by this time, so without the baseline nothing is printed. A look-up of
    // 0.5 us against a read of 100 us shows as 0.0050x.
    if (read > 0.0) {
        for (const char* name : {"later_request_of_a_track", "one_psychology_unit"})
            std::printf("%-25s %9.3f us, %8.4fx reading and parsing the track's file (%.1f us)\n", name,
                        t[name][""] * 1e6, t[name][""] / read, read * 1e6);
    }
    benchmark::Shutdown();
    return 0;
}
