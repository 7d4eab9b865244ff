// The dictionary engine at 1,704 and at a generated 25,000 words in 13
// languages: the primary bank's parse and walk, the merge and its worst
// 180-word slice, cold and warm word look-ups, and the typed search: the
// first search right after its index went stale (it answers at once from
// what is indexed and adds one slice), the worst frame of the index rebuild
// that follows, and a steady-state search. Each figure is printed next to a
// plain sorted-vector look-up of the same keys in the same run.
// Budgets: no merge slice, stale search or rebuild frame over one 60 Hz
// frame; at 25,000 words a warm look-up and a steady search within 1/8 of a
// frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/core/string_utils.h"
#include "engine/platform/application.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/app/app_identity.h"
#include "game/dictionary/bank_format.h"
#include "game/dictionary/dictionary_languages.h"
#include "game/dictionary/visual_dictionary_engine.h"

namespace {

using game::dictionary::GlobalVisualDictionaryEngine;
constexpr double kFrameNs = 1e9 / 60.0;

std::string word_of(int i) { return "w" + std::to_string(i * 7919 % 1000003); }

// A primary bank of n words with a text in each of the 13 languages.
const std::string& bank_text(int n) {
    static std::map<int, std::string> texts;
    auto& text = texts[n];
    if (text.empty()) {
        eng::Array entries;
        for (int i = 0; i < n; ++i) {
            eng::Dictionary translations;
            for (const auto code : game::dictionary::kLanguageCodes)
                translations.set(code, std::string(code) + "_" + word_of(i) + (code == "ru" ? "\u0436" : ""));
            entries.push_back(eng::Dictionary{{"word", word_of(i)}, {"translations", translations}});
        }
        text = eng::json_stringify(eng::Dictionary{{"entries", entries}});
    }
    return text;
}

eng::Dictionary walked(int n) { return game::dictionary::walk_bank(eng::json_parse(bank_text(n)).value); }

void set_ns_per_op(benchmark::State& state, double total_ns, std::int64_t ops) {
    state.counters["ns_per_op"] = benchmark::Counter(total_ns / double(std::max<std::int64_t>(ops, 1)));
}

template <class Fn> double time_ns(Fn&& fn) {
    const auto start = std::chrono::steady_clock::now();
    fn();
    return double(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
}

// The baseline: binary search of the same keys in a sorted vector.
void sorted_vector_lookup(benchmark::State& state) {
    const int n = int(state.range(0));
    std::vector<std::pair<std::string, std::string>> table;
    for (int i = 0; i < n; ++i) table.emplace_back(word_of(i), "fr_" + word_of(i));
    std::sort(table.begin(), table.end());
    std::int64_t ops = 0;
    double total = 0;
    for (auto _ : state) {
        total += time_ns([&] {
            for (int i = 0; i < 1000; ++i) {
                const std::string key = word_of(i * 13 % n);
                auto it = std::lower_bound(table.begin(), table.end(), key,
                                           [](const auto& row, const std::string& k) { return row.first < k; });
                benchmark::DoNotOptimize(it);
            }
        });
        ops += 1000;
    }
    set_ns_per_op(state, total, ops);
}

void parse_and_walk(benchmark::State& state) {
    const int n = int(state.range(0));
    bank_text(n);
    double total = 0;
    for (auto _ : state) total += time_ns([&] { benchmark::DoNotOptimize(walked(n)); });
    set_ns_per_op(state, total, state.iterations());
}

// The whole merge; as ns_per_op the worst slice of 180 words of a merge,
// the median over the runs (one preempted slice on a busy machine is no
// property of the merge).
void merge_worst_slice(benchmark::State& state) {
    const int n = int(state.range(0));
    const eng::Dictionary words = walked(n);
    std::vector<double> worst_per_merge;
    for (auto _ : state) {
        eng::Dictionary store;
        std::size_t i = 0;
        double worst = 0;
        const auto& entries = words.entries();
        while (i < entries.size()) {
            const std::size_t end = std::min(entries.size(), i + GlobalVisualDictionaryEngine::kMergeWordsPerFrame);
            worst = std::max(worst, time_ns([&] {
                for (; i < end; ++i)
                    game::dictionary::merge_translation_map(store, entries[i].first, entries[i].second.as_dictionary());
            }));
        }
        worst_per_merge.push_back(worst);
        benchmark::DoNotOptimize(store);
    }
    std::nth_element(worst_per_merge.begin(), worst_per_merge.begin() + worst_per_merge.size() / 2, worst_per_merge.end());
    state.counters["ns_per_op"] = benchmark::Counter(worst_per_merge[worst_per_merge.size() / 2]);
}

// An engine of n words in a tree of its own, its warm-up done over an empty
// content root, so frames step its index rebuild and nothing else.
struct EngineInTree {
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    GlobalVisualDictionaryEngine* engine = nullptr;
};

GlobalVisualDictionaryEngine& engine_with(int n, EngineInTree** place = nullptr) {
    static std::map<int, std::unique_ptr<EngineInTree>> engines;
    // Each engine owns its own stores: none attaches to another's.
    GlobalVisualDictionaryEngine::reset_process_share();
    auto& held = engines[n];
    if (!held) {
        held = std::make_unique<EngineInTree>();
        held->engine = new GlobalVisualDictionaryEngine();
        held->tree.get_root()->add_child(held->engine);
        held->engine->warmup();
        held->loop.run_until([&] { return held->engine->warmup_finished(); }, 10.0);
        held->engine->mutable_stores().localized = walked(n);
        held->engine->forget_cached_lookups();
        held->loop.run_until([&] { return held->engine->reverse_index_ready(); }, 60.0);
    }
    if (place) *place = held.get();
    return *held->engine;
}

void lookup(benchmark::State& state, bool warm) {
    const int n = int(state.range(0));
    auto& engine = engine_with(n);
    std::int64_t ops = 0;
    double total = 0;
    for (auto _ : state) {
        const std::string word = word_of(int(ops % 400) * 13 % n);
        if (warm) engine.lookup_visual_word(word, "fr");
        else engine.forget_cached_lookups();
        total += time_ns([&] { benchmark::DoNotOptimize(engine.lookup_visual_word(word, "fr")); });
        ++ops;
    }
    set_ns_per_op(state, total, ops);
}
void cold_lookup(benchmark::State& state) { lookup(state, false); }
void warm_lookup(benchmark::State& state) { lookup(state, true); }

void typed_search(benchmark::State& state, bool stale) {
    const int n = int(state.range(0));
    EngineInTree* place = nullptr;
    auto& engine = engine_with(n, &place);
    std::int64_t ops = 0;
    double total = 0;
    for (auto _ : state) {
        const std::string typed = "ru_" + word_of(int(ops % 400) * 13 % n) + "\u0416";
        if (stale) engine.forget_cached_lookups();
        else engine.lookup_user_entered_word_13lang_aaa(typed, "de");
        total += time_ns([&] { benchmark::DoNotOptimize(engine.lookup_user_entered_word_13lang_aaa(typed, "de")); });
        ++ops;
    }
    place->loop.run_until([&] { return engine.reverse_index_ready(); }, 60.0);
    set_ns_per_op(state, total, ops);
}
void first_search_after_stale_index(benchmark::State& state) { typed_search(state, true); }
void steady_search(benchmark::State& state) { typed_search(state, false); }

// The index rebuild after the store changed: as ns_per_op its worst frame,
// the median over the runs; the frames it takes as a counter.
void index_rebuild_worst_frame(benchmark::State& state) {
    const int n = int(state.range(0));
    EngineInTree* place = nullptr;
    auto& engine = engine_with(n, &place);
    std::vector<double> worst_per_rebuild;
    int frames = 0;
    for (auto _ : state) {
        engine.forget_cached_lookups();
        double worst = 0;
        frames = 0;
        while (!engine.reverse_index_ready()) {
            worst = std::max(worst, time_ns([&] { place->loop.step(); }));
            ++frames;
        }
        worst_per_rebuild.push_back(worst);
    }
    std::nth_element(worst_per_rebuild.begin(), worst_per_rebuild.begin() + worst_per_rebuild.size() / 2,
                     worst_per_rebuild.end());
    state.counters["ns_per_op"] = benchmark::Counter(worst_per_rebuild[worst_per_rebuild.size() / 2]);
    state.counters["frames"] = benchmark::Counter(frames);
}

BENCHMARK(sorted_vector_lookup)->Arg(1704)->Arg(25000);
BENCHMARK(parse_and_walk)->Arg(1704)->Arg(25000)->Unit(benchmark::kMillisecond);
BENCHMARK(merge_worst_slice)->Arg(1704)->Arg(25000)->Unit(benchmark::kMillisecond);
BENCHMARK(cold_lookup)->Arg(1704)->Arg(25000);
BENCHMARK(warm_lookup)->Arg(1704)->Arg(25000);
BENCHMARK(first_search_after_stale_index)->Arg(1704)->Arg(25000)->Unit(benchmark::kMillisecond);
BENCHMARK(index_rebuild_worst_frame)->Arg(1704)->Arg(25000)->Unit(benchmark::kMillisecond);
BENCHMARK(steady_search)->Arg(1704)->Arg(25000);

class PerOpReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs)
            if (auto it = run.counters.find("ns_per_op"); it != run.counters.end()) ns[run.benchmark_name()] = it->second.value;
        for (const auto& run : runs)
            if (auto it = run.counters.find("frames"); it != run.counters.end()) {
                const std::string name = run.benchmark_name();
                ns[eng::replace(name, "_worst_frame", "_frames")] = it->second.value;
            }
    }
    std::map<std::string, double> ns;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);
    // A content root that holds nothing: the engines' warm-ups find no banks.
    const std::string no_banks = (std::filesystem::temp_directory_path() / "qbk_bench_dictionary_no_banks").string();
    setenv("QBK_CONTENT_ROOT", no_banks.c_str(), 1);
    benchmark::Initialize(&argc, argv);
    PerOpReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bool ok = true;
    for (const int n : {1704, 25000}) {
        const std::string arg = "/" + std::to_string(n);
        const double base = reporter.ns["sorted_vector_lookup" + arg];
        if (base <= 0) continue;  // filtered run
        std::printf("-- %d words x 13 languages (sorted-vector look-up %.0f ns)\n", n, base);
        for (const char* name : {"parse_and_walk", "merge_worst_slice", "cold_lookup", "warm_lookup",
                                 "first_search_after_stale_index", "index_rebuild_worst_frame", "steady_search"}) {
            const double value = reporter.ns[name + arg];
            std::printf("%-32s %12.3f ms  %10.1f x sorted-vector look-up\n", name, value / 1e6, value / base);
        }
        const double rebuild_ratio = reporter.ns["index_rebuild_worst_frame" + arg] / kFrameNs;
        std::printf("index rebuild: worst frame %.2f ms over %.0f frames, ratio %.2f to the 16.7 ms frame budget "
                    "(bar <= 1: %s)\n",
                    reporter.ns["index_rebuild_worst_frame" + arg] / 1e6, reporter.ns["index_rebuild_frames" + arg],
                    rebuild_ratio, rebuild_ratio <= 1.0 ? "met" : "NOT MET");
        for (const char* name : {"merge_worst_slice", "first_search_after_stale_index", "index_rebuild_worst_frame"}) {
            const bool within = reporter.ns[name + arg] <= kFrameNs;
            std::printf("%s within one 60 Hz frame: %s\n", name, within ? "OK" : "TOO SLOW");
            ok = ok && within;
        }
        if (n == 25000) {
            const bool lookup_ok = reporter.ns["warm_lookup" + arg] <= kFrameNs / 8;
            const bool search_ok = reporter.ns["steady_search" + arg] <= kFrameNs / 8;
            std::printf("warm look-up within 1/8 frame: %s\nsteady search within 1/8 frame: %s\n", lookup_ok ? "OK" : "TOO SLOW",
                        search_ok ? "OK" : "TOO SLOW");
            ok = ok && lookup_ok && search_ok;
        }
    }
    benchmark::Shutdown();
    return ok ? 0 : 1;
}
