// Adding many children to one node, all with one shared name (each new child
// gets the next numbered variant) and all with distinct names, against
// filling a plain std::vector with the same nodes, in one run. The nodes are
// made and freed outside the timed part. The time per child is printed at
// 10,000 and 100,000 children: a cost that grows with the siblings shows as
// a per-child time ten times larger at the larger count.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "tools/bench/rate_reporter.h"

namespace {

enum class Naming { Shared, Distinct };

std::vector<eng::Node*> make_nodes(std::int64_t count, Naming naming) {
    std::vector<eng::Node*> nodes;
    nodes.reserve(std::size_t(count));
    for (std::int64_t i = 0; i < count; ++i) {
        auto* node = new eng::Node();
        node->set_name(naming == Naming::Shared ? std::string("Piece") : "piece_" + std::to_string(i) + "_card");
        nodes.push_back(node);
    }
    return nodes;
}

void add_children(benchmark::State& state, Naming naming) {
    for (auto _ : state) {
        state.PauseTiming();
        auto* parent = new eng::Node();
        std::vector<eng::Node*> nodes = make_nodes(state.range(0), naming);
        state.ResumeTiming();
        for (eng::Node* node : nodes) parent->add_child(node);
        state.PauseTiming();
        if (parent->get_child_count() != state.range(0)) state.SkipWithError("a child was refused");
        delete parent;
        state.ResumeTiming();
    }
}

void shared_name(benchmark::State& state) { add_children(state, Naming::Shared); }
void distinct_names(benchmark::State& state) { add_children(state, Naming::Distinct); }

void vector_fill(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<eng::Node*> nodes = make_nodes(state.range(0), Naming::Distinct);
        state.ResumeTiming();
        std::vector<eng::Node*> filled;
        for (eng::Node* node : nodes) filled.push_back(node);
        benchmark::DoNotOptimize(filled.data());
        state.PauseTiming();
        for (eng::Node* node : nodes) delete node;
        state.ResumeTiming();
    }
}

constexpr std::int64_t kSmall = 10'000;
constexpr std::int64_t kLarge = 100'000;

BENCHMARK(vector_fill)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(shared_name)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(distinct_names)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond)->Iterations(10);


}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& times = reporter.seconds;
    const std::string small = std::to_string(kSmall), large = std::to_string(kLarge);
    if (times["vector_fill"][large] <= 0.0) return 0;  // filtered run
    for (const char* name : {"shared_name", "distinct_names"}) {
        const double at_small = times[name][small], at_large = times[name][large];
        if (at_small <= 0.0 || at_large <= 0.0) continue;
        std::printf("%-15s %lld children: %8.2f ms, %6.1fx the vector fill; per child %.0f ns at %lld, %.0f ns at %lld\n",
                    name, static_cast<long long>(kLarge), at_large * 1e3, at_large / times["vector_fill"][large],
                    at_small * 1e9 / double(kSmall), static_cast<long long>(kSmall), at_large * 1e9 / double(kLarge),
                    static_cast<long long>(kLarge));
    }
    std::printf("vector fill     %lld nodes:    %8.3f ms\n", static_cast<long long>(kLarge),
                times["vector_fill"][large] * 1e3);
    benchmark::Shutdown();
    return 0;
}
