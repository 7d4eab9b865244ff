// One frame of the real game at 1280 x 720 and at 1920 x 1080 with a board
// in play, reached through the hub's START road: the screen, the board's
// picture and every piece with its word label, for 12 and 192 pieces, next
// to a plain full-window image copy timed right after each frame, so both
// see the same machine load. Every frame must stay within four copies.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/os/log.h"
#include "engine/platform/application.h"
#include "engine/render/renderer.h"
#include "engine/thread/task_pool.h"
#include "game/app/app_identity.h"
#include "tools/hub_road.h"
#include "tools/fresh_user_folder.h"

namespace {

struct FrameSize {
    int width, height;
};
constexpr FrameSize kSizes[] = {{1280, 720}, {1920, 1080}};
constexpr int kCounts[] = {12, 192};
constexpr double kBar = 4.0;

eng::Image background_picture(FrameSize size) {
    eng::Image image = eng::Image::create(size.width, size.height);
    std::uint8_t* data = image.ptrw();
    for (int y = 0; y < size.height; ++y) {
        std::uint8_t* row = data + std::size_t(y) * image.bytes_per_line();
        for (int x = 0; x < size.width; ++x) {
            row[x * 4 + 0] = std::uint8_t(x * 255 / size.width);
            row[x * 4 + 1] = std::uint8_t(y * 255 / size.height);
            row[x * 4 + 2] = std::uint8_t((x ^ y) & 0xFF);
            row[x * 4 + 3] = 255;
        }
    }
    return image;
}
// The picture and the target of the plain copy. Two pictures of one size
// made one after the other lie a page multiple and 16 bytes apart, and a
// copy whose target starts just past its source (modulo a page) makes every
// load wait on the store before it: it runs about ten times slower. Targets
// are made until one lies clear of the source, so the copy shows its usual
// speed.
struct CopyPair {
    eng::Image target, source;
    explicit CopyPair(FrameSize size) : source(background_picture(size)) {
        std::vector<eng::Image> passed_over;
        for (int tries = 0; tries < 8; ++tries) {
            target = eng::Image::create(size.width, size.height);
            const std::uintptr_t gap =
                (reinterpret_cast<std::uintptr_t>(target.ptr()) - reinterpret_cast<std::uintptr_t>(source.ptr())) % 4096;
            if (gap == 0 || gap >= 64) return;
            passed_over.push_back(std::move(target));
        }
        std::printf("warning: the copy's target lies just past its source; the copy is slow\n");
    }
};

struct Figures {
    double frame_ms = 0, copy_ms = 0;
    int pieces = 0;
};
std::map<std::string, Figures> figures;

double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

std::string size_name(FrameSize size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }
std::string frame_name(FrameSize size, int pieces) {
    return "game_frame_" + size_name(size) + "_" + std::to_string(pieces);
}

// The game's hub at each size, made once, and ended before the platform is.
std::map<int, std::unique_ptr<tools::HubRoad>> roads;
tools::HubRoad& road(FrameSize size) {
    auto& slot = roads[size.width];
    if (!slot) slot = std::make_unique<tools::HubRoad>(eng::Vector2i(size.width, size.height));
    return *slot;
}

// Each iteration times one frame of the game and then one plain full-screen
// copy; the medians of both are kept.
void frame_and_copy(benchmark::State& state, FrameSize size, int pieces) {
    tools::HubRoad& game = road(size);
    if (game.controller == nullptr || !game.start(pieces)) {
        state.SkipWithError("no board came up");
        return;
    }
    CopyPair copy(size);
    game.renderer.render();  // the first frame records the drawing and prepares textures and text
    std::vector<double> frames, copies;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const eng::FrameStats stats = game.renderer.render();
        const auto drawn = std::chrono::steady_clock::now();
        copy.target.blit_rect(copy.source, eng::Rect2i(0, 0, size.width, size.height), {0, 0});
        benchmark::DoNotOptimize(copy.target.ptr());
        benchmark::DoNotOptimize(stats.items);
        const double frame = std::chrono::duration<double>(drawn - start).count();
        frames.push_back(frame * 1e3);
        copies.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - drawn).count());
        state.SetIterationTime(frame);
    }
    figures[frame_name(size, pieces)] = {median(frames), median(copies), int(game.board()->pieces.size())};
    game.solve_and_go_home();
}

}  // namespace

int main(int argc, char** argv) {
    const tools::FreshUserFolder user_folder("qbk_bench_frame");
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QBK_SPEECH", "off", 0);
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);
    for (const FrameSize size : kSizes) {
        for (const int pieces : kCounts) {
            benchmark::RegisterBenchmark(frame_name(size, pieces).c_str(), frame_and_copy, size, pieces)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(150);
        }
    }
    benchmark::Initialize(&argc, argv);
    {
        eng::log::Capture quiet;  // the game's diagnostic lines stay out of the figures
        benchmark::RunSpecifiedBenchmarks();
        roads.clear();
    }
    benchmark::Shutdown();

    for (const FrameSize size : kSizes) {
        for (const int pieces : kCounts) {
            const auto found = figures.find(frame_name(size, pieces));
            if (found == figures.end() || found->second.copy_ms <= 0.0) continue;  // filtered out
            const Figures& f = found->second;
            const double ratio = f.frame_ms / f.copy_ms;
            std::printf("%s, the game with a %d-piece board and its word labels: frame median %.3f ms; full-window "
                        "copy median %.3f ms (timed right after each frame); ratio %.2f (bar < %.0f copies: %s)\n",
                        size_name(size).c_str(), f.pieces, f.frame_ms, f.copy_ms, ratio, kBar,
                        ratio < kBar ? "met" : "NOT MET");
        }
    }
    eng::task_pool().stop();
    return 0;
}
