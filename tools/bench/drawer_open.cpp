// From a long press on a board word to the first frame that shows the
// word's card in the dictionary drawer, in the real game at 1280 x 720 with
// the packaged banks loaded: warm (the word opened before) and cold (a word
// never opened), each next to one plain frame of the same screen. Each
// iteration draws its plain frame and its opening one after the other, so
// both see the same machine load. Prints the medians and the ratios; the
// warm ratio must stay under 2 (the drawer opens in the next frame).
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "game/app/app_identity.h"
#include "tools/bench/rate_reporter.h"
#include "tools/drawer_stage.h"

namespace {

tools::DrawerStage& stage() {
    static tools::DrawerStage s({1280, 720});
    return s;
}

double seconds_of(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Words of the packaged banks, each opened once by the cold runs.
const std::vector<std::string>& cold_words() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> out;
        for (const char* w : {"book", "cat", "dog", "egg", "friend", "grape", "home", "ice", "juice", "kite", "lion",
                              "mother", "nest", "orange", "park", "queen", "rain", "school", "teacher", "umbrella",
                              "van", "water", "xylophone", "yam", "zebra", "tree", "sun", "moon", "star", "river",
                              "bird", "fish", "horse", "cow", "duck", "bread", "milk", "rice", "chair", "table",
                              "door", "window", "car", "bus", "train", "boat", "hat", "shoe", "ball", "doll"}) {
            out.emplace_back(w);
        }
        return out;
    }();
    return words;
}

void open_and_plain(benchmark::State& state, bool warm) {
    tools::DrawerStage& s = stage();
    s.long_press("apple", "fa");
    s.loop.advance_seconds(0.5);
    s.renderer.render();
    std::size_t next = 0;
    double plain_seconds = 0.0;
    for (auto _ : state) {
        const std::string word = warm ? std::string("apple") : cold_words()[next++ % cold_words().size()];
        plain_seconds += seconds_of([&] { s.renderer.render(); });
        state.SetIterationTime(seconds_of([&] {
            s.long_press(word, "fa");
            s.loop.step();  // the frame's input, updates and deferred work, then its paint
            s.renderer.render();
        }));
        s.loop.advance_seconds(0.3);
    }
    state.counters["plain_ms"] = benchmark::Counter(plain_seconds * 1e3 / double(state.iterations()));
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QBK_SPEECH", "off", 0);
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);
    for (const bool warm : {false, true}) {
        benchmark::RegisterBenchmark(warm ? "drawer_open_warm_1280x720" : "drawer_open_cold_1280x720",
                                     [warm](benchmark::State& state) { open_and_plain(state, warm); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(warm ? 40 : 5)
            ->Repetitions(9)
            ->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter("plain_ms");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto ratio = [&reporter](const char* name) {
        const bench::MedianReporter::Median m = reporter.medians[name];
        const double value = m.counter > 0 ? m.time / m.counter : 0.0;
        std::printf("%s: long press to first frame %.2f ms, plain frame %.2f ms, ratio %.2f (warm limit 2)\n", name,
                    m.time, m.counter, value);
        return value;
    };
    ratio("drawer_open_cold_1280x720");
    const double warm = ratio("drawer_open_warm_1280x720");
    return warm > 0.0 && warm < 2.0 ? 0 : 1;
}
