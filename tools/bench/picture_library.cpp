// The picture library's file-name work against a plain pass over the same
// generated names (one lower-casing and one substring search each), in one
// run: building the image-dictionary records at 1,000 and 5,000 names, and
// scoring a scene whose pool is not cached at 300, 1,000 and 5,000 names.
// Then the named loader's fast fit and the general fit of a 1920x1080
// picture to 1280x720 against one plain Lanczos resize of it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/string_utils.h"
#include "engine/render/image.h"
#include "game/pictures/dataset_words.h"
#include "game/pictures/picture_fitting.h"
#include "game/pictures/record_index.h"
#include "game/pictures/scene_scoring.h"
#include "tools/bench/rate_reporter.h"

namespace {

using namespace game::pictures;

// Names as the packaged folders hold them: a family, subject words, a number.
std::vector<std::string> generated_names(std::int64_t count) {
    // Eight families and eleven subjects give 88 pairs. Only the first subject contains "apple",
    // so the word plain_pass counts and scene_miss_scoring asks for turns up in 8 of every 88
    // names: 32 of the first 300.
    static const char* families[] = {"language_a", "alphabet_b", "education_quillbrook", "nature_environment",
                                     "sport_fitness", "kindness_food_help", "wildlife_birds", "simple_general"};
    static const char* subjects[] = {"apple_orchard", "red_ball", "happy_child_reading", "tall_tree_river",
                                     "dog_in_garden", "family_picnic", "eagle_nest", "school_bus_morning",
                                     "water_glass_clean", "farmer_field_tools", "kite_flying_park"};
    std::vector<std::string> names;
    // The family changes with every name, the subject with every eighth, the number runs from 1 to
    // 300. For i = 9 the name ends in alphabet_b_red_ball_10.png. A whole name comes round again
    // only after 6,600 (the least common multiple of 88 and 300), so the 5,000 names of the
    // largest run are all different.
    for (std::int64_t i = 0; i < count; ++i)
        names.push_back(std::string("res://assets/backgrounds/puzzle/") + families[i % 8] + "_" + subjects[(i / 8) % 11] +
                        "_" + std::to_string(i % 300 + 1) + ".png");
    return names;
}

eng::PackedStringArray as_list(const std::vector<std::string>& names) { return eng::PackedStringArray(names); }

// The baseline for both name benchmarks. The names are made before the loop, so only the
// lower-casing and the searches are timed.
void plain_pass(benchmark::State& state) {
    const std::vector<std::string> names = generated_names(state.range(0));
    for (auto _ : state) {
        std::size_t hits = 0;
        for (const std::string& name : names) hits += eng::contains(eng::to_lower(name), "apple");
        benchmark::DoNotOptimize(hits);
    }
}

void record_index_build(benchmark::State& state) {
    const std::vector<std::string> names = generated_names(state.range(0));
    DatasetWordBank bank;
    // The bank is prepared ahead of the timed loop, which keeps that cost out of the per-name
    // figure. The rules hold a pointer to it, so it has to live as long as they are used.
    bank.ensure({});
    RecordRules rules;
    rules.words = &bank;
    rules.natural = [](const std::string& word, const std::string&) { return "I see " + word + "."; };
    for (auto _ : state) {
        std::size_t records = 0;
        // Adds one for each name that yields a record; a name that gives an empty one costs its
        // time but is not counted.
        for (const std::string& name : names) records += !record_from_image_path(name, rules).empty();
        benchmark::DoNotOptimize(records);
    }
}

void scene_miss_scoring(benchmark::State& state) {
    const eng::PackedStringArray names = as_list(generated_names(state.range(0)));
    const eng::Dictionary scene{{"scene_key", "apple"}, {"sentence", "A is for Apple."}};
    for (auto _ : state) {
        // The query terms are worked out again in every iteration, so the figure covers both them
        // and the scoring of the pool.
        const eng::PackedStringArray terms = scene_query_terms(scene);
        benchmark::DoNotOptimize(score_scene_pool(names, "apple", terms, 180).paths.size());
    }
}

eng::Image full_hd_picture() {
    eng::Image image = eng::Image::create(1920, 1080);
    // Blocks of 8 by 8 cover the picture exactly, 240 across and 135 down. Red and green climb in
    // steps of 8 and start again every 256 pixels, so x = 264 has the red of x = 8.
    for (int y = 0; y < 1080; y += 8)
        for (int x = 0; x < 1920; x += 8)
            image.fill_rect(eng::Rect2i(x, y, 8, 8), eng::Color((x % 256) / 255.0, (y % 256) / 255.0, 0.5, 1.0));
    return image;
}

void lanczos_resize(benchmark::State& state) {
    const eng::Image source = full_hd_picture();
    for (auto _ : state) {
        // The resize changes the image it is called on, so each iteration starts from a new copy
        // of the full-size source. Making that copy counts towards the baseline.
        eng::Image copy = source;
        copy.resize(1280, 720, eng::Interpolation::Lanczos);
        benchmark::DoNotOptimize(copy.ptr());
    }
}
void fast_fit_bilinear(benchmark::State& state) {
    const eng::Image source = full_hd_picture();
    for (auto _ : state) benchmark::DoNotOptimize(fast_fit(source, {1280, 720}, 1).ptr());
}
void general_fit_seeded(benchmark::State& state) {
    const eng::Image source = full_hd_picture();
    for (auto _ : state) benchmark::DoNotOptimize(general_fit(source, {1280, 720}, 7).ptr());
}

// The plain pass needs every count used by the two benchmarks below it, because main pairs the
// figures by the argument's text.
BENCHMARK(plain_pass)->Arg(300)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(record_index_build)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(scene_miss_scoring)->Arg(300)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(lanczos_resize)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(fast_fit_bilinear)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(general_fit_seeded)->Unit(benchmark::kMillisecond)->Iterations(5);


}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.seconds;
    for (const char* name : {"record_index_build", "scene_miss_scoring"}) {
        // The counts are text keys in a sorted map, so the rows come out as 1000, 300, 5000.
        for (const auto& [count, seconds] : t[name]) {
            const double plain = t["plain_pass"][count];
            // A lookup of a count that was not run, as when a filter leaves the plain pass out,
            // adds a zero. Skipping it avoids a division by zero.
            if (plain <= 0.0) continue;
            std::printf("%-19s %5s names: %9.1f us, %6.1fx the plain pass (%6.1f us); %7.0f ns per name\n", name,
                        count.c_str(), seconds * 1e6, seconds / plain, plain * 1e6, seconds * 1e9 / std::stod(count));
        }
    }
    if (t["record_index_build"]["1000"] > 0.0)
        std::printf("record_index_build growth 1,000 -> 5,000 names: %.2fx (linear: 5.00x)\n",
                    t["record_index_build"]["5000"] / t["record_index_build"]["1000"]);
    // The picture benchmarks take no argument, so their times are kept under the empty argument
    // text.
    const double lanczos = t["lanczos_resize"][""];
    if (lanczos > 0.0)
        for (const char* name : {"fast_fit_bilinear", "general_fit_seeded"})
            std::printf("%-19s 1920x1080 -> 1280x720: %7.2f ms, %5.2fx one Lanczos resize (%.2f ms)\n", name,
                        t[name][""] * 1e3, t[name][""] / lanczos, lanczos * 1e3);
    benchmark::Shutdown();
    return 0;
}
