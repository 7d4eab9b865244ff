// A long track streamed from a position, as the hub takes the intro's music
// where it is: the track opened on a worker, then started by the game's
// thread at 60 s, timed against the same road to a start at 0 in the same
// run. The read seeks in the file (its index read ahead on the worker), so
// the later start decodes one more half second, not the minute before it.
// Beside it, the game thread's part of each. Bar: a start at 60 s within 2x
// a start at 0.
//
//   bench_streamed_start [benchmark flags]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/audio_stream.h"
#include "engine/audio/streamed_pcm.h"
#include "engine/os/files.h"
#include "engine/platform/application.h"
#include "game/app/app_identity.h"
#include "tools/bench/rate_reporter.h"

namespace {

constexpr const char* kTrack = "res://assets/audio/voice/happy_adveture.mp3";  // the hub's music
constexpr double kLaterStart = 60.0;

std::string track_file() { return eng::files::resolve_resource_path(kTrack).value_or(""); }

double ns_since(std::chrono::steady_clock::time_point start) {
    return double(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
}

// Fails the run unless `pcm` starts at `seconds`.
bool starts_at(benchmark::State& state, const std::shared_ptr<eng::audio::StreamedPcm>& pcm, double seconds) {
    if (pcm && pcm->first_frame() == std::size_t(seconds * pcm->mix_rate()) && pcm->end_frame() > pcm->first_frame())
        return true;
    state.SkipWithError("the track does not start at its position");
    return false;
}

void report(benchmark::State& state, double total_ns) {
    state.counters["ns_per_start"] = benchmark::Counter(total_ns / double(std::max<std::int64_t>(state.iterations(), 1)));
}

// The hub's road to a start at `from_seconds`: the track opened on a worker
// (its read indexed and its first half second decoded), then started by the
// game's thread. `whole` counts both, else the game thread's part alone.
void start_at(benchmark::State& state, double from_seconds, bool whole) {
    const std::string file = track_file();
    double total_ns = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const auto stream = eng::audio::decode_audio_stream(file);
        if (!stream || !stream->is_streamed()) {
            state.SkipWithError("the hub's track does not open as a streamed sound");
            return;
        }
        if (!whole) start = std::chrono::steady_clock::now();
        const auto pcm = stream->open_streamed(from_seconds);
        total_ns += ns_since(start);
        if (!starts_at(state, pcm, from_seconds)) return;
    }
    report(state, total_ns);
}

BENCHMARK_CAPTURE(start_at, road_from_0, 0.0, true)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(start_at, road_from_60, kLaterStart, true)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(start_at, game_thread_from_0, 0.0, false)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(start_at, game_thread_from_60, kLaterStart, false)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::RateReporter reporter("ns_per_start");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double at_zero = reporter.rates["start_at/road_from_0"];
    const double at_sixty = reporter.rates["start_at/road_from_60"];
    if (at_zero <= 0 || at_sixty <= 0) {
        std::printf("start at 60 s against a start at 0: not measured: the %s did not run\n",
                    at_zero <= 0 ? "start at 0" : "start at 60 s");
        return 1;
    }
    const double ratio = at_sixty / at_zero;
    std::printf("start at 0: %.2f ms; start at 60 s: %.2f ms; ratio %.2f; bar <= 2x: %s\n", at_zero / 1e6,
                at_sixty / 1e6, ratio, ratio <= 2.0 ? "met" : "NOT MET");
    std::printf("the game thread's part: %.3f ms from 0, %.3f ms from 60 s\n",
                reporter.rates["start_at/game_thread_from_0"] / 1e6, reporter.rates["start_at/game_thread_from_60"] / 1e6);
    return 0;
}
