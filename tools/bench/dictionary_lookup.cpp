// The dictionary engine at 1,704 and at a generated 25,000 words in 13
// languages: the primary bank's parse and walk, the merge and its worst
// 180-word slice, cold and warm word look-ups, and the typed search right
// after its index went stale and in steady state. Each figure is printed
// next to a plain sorted-vector look-up of the same keys in the same run.
// Budgets: no merge slice over one 60 Hz frame; at 25,000 words a warm
// look-up and a steady search within 1/8 of a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/random.h"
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

GlobalVisualDictionaryEngine& engine_with(int n) {
    static std::map<int, std::unique_ptr<GlobalVisualDictionaryEngine>> engines;
    auto& engine = engines[n];
    if (!engine) {
        engine = std::make_unique<GlobalVisualDictionaryEngine>();
        engine->mutable_stores().localized = walked(n);
    }
    return *engine;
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
    auto& engine = engine_with(n);
    std::int64_t ops = 0;
    double total = 0;
    for (auto _ : state) {
        const std::string typed = "ru_" + word_of(int(ops % 400) * 13 % n) + "\u0416";
        if (stale) engine.forget_cached_lookups();
        else engine.lookup_user_entered_word_13lang_aaa(typed, "de");
        total += time_ns([&] { benchmark::DoNotOptimize(engine.lookup_user_entered_word_13lang_aaa(typed, "de")); });
        ++ops;
    }
    set_ns_per_op(state, total, ops);
}
void first_search_after_stale_index(benchmark::State& state) { typed_search(state, true); }
void steady_search(benchmark::State& state) { typed_search(state, false); }

BENCHMARK(sorted_vector_lookup)->Arg(1704)->Arg(25000);
BENCHMARK(parse_and_walk)->Arg(1704)->Arg(25000)->Unit(benchmark::kMillisecond);
BENCHMARK(merge_worst_slice)->Arg(1704)->Arg(25000)->Unit(benchmark::kMillisecond);
BENCHMARK(cold_lookup)->Arg(1704)->Arg(25000);
BENCHMARK(warm_lookup)->Arg(1704)->Arg(25000);
BENCHMARK(first_search_after_stale_index)->Arg(1704)->Arg(25000)->Unit(benchmark::kMillisecond);
BENCHMARK(steady_search)->Arg(1704)->Arg(25000);

class PerOpReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs)
            if (auto it = run.counters.find("ns_per_op"); it != run.counters.end()) ns[run.benchmark_name()] = it->second.value;
    }
    std::map<std::string, double> ns;
};

}  // namespace

int main(int argc, char** argv) {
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
                                 "first_search_after_stale_index", "steady_search"}) {
            const double value = reporter.ns[name + arg];
            std::printf("%-32s %12.3f ms  %10.1f x sorted-vector look-up\n", name, value / 1e6, value / base);
        }
        const double slice = reporter.ns["merge_worst_slice" + arg];
        const bool slice_ok = slice <= kFrameNs;
        std::printf("worst merge slice within one 60 Hz frame: %s\n", slice_ok ? "OK" : "TOO SLOW");
        ok = ok && slice_ok;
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
