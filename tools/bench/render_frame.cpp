// One offscreen frame at the window's own 1280 x 720 and at 1920 x 1080: a
// full-screen background, every piece count the game offers (12 to 192) as
// textured jigsaw pieces at their drawn size, and 40 word labels, next to a
// plain full-window image copy measured in the same run. Every frame must
// stay within four copies.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_2d.h"
#include "engine/scene/scene_tree.h"
#include "game/app/app_identity.h"

namespace {

struct FrameSize {
    int width, height;
};
constexpr FrameSize kSizes[] = {{1280, 720}, {1920, 1080}};

// The grids of the game's piece counts.
struct Count {
    int pieces, columns, rows;
};
constexpr Count kCounts[] = {{12, 4, 3}, {24, 6, 4}, {48, 8, 6}, {96, 12, 8}, {144, 16, 9}, {192, 16, 12}};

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

// A piece image: the cell with pads all round, knobs on two sides and a
// transparent outside, like the board's cut pieces. The board takes about
// 0.7 of the frame's width, so 16 columns make cells of 80 at 1920.
eng::Image piece_picture(const eng::Image& source, const Count& count, int index) {
    const int cell = int(std::lround(source.get_width() * 0.67 / count.columns)), pad = cell / 4;
    const int size = cell + 2 * pad;
    const int sx = (index % count.columns) * cell, sy = (index / count.columns) * cell * 9 / 16;
    eng::Image mask = eng::Image::create(size, size);
    mask.fill_rect(eng::Rect2i(pad, pad, cell, cell), eng::Color(1, 1, 1, 1));
    const int r = pad - 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int dx = x - (pad + cell), dy = y - size / 2, ex = x - size / 2, ey = y - (pad + cell);
            if (dx * dx + dy * dy <= r * r || ex * ex + ey * ey <= r * r) mask.set_pixel(x, y, eng::Color(1, 1, 1, 1));
        }
    }
    const eng::Image region = source.get_region(eng::Rect2i(sx, sy, size, size));
    eng::Image piece = eng::Image::create(size, size);
    piece.blit_rect_mask(region, mask, eng::Rect2i(0, 0, size, size), {0, 0});
    return piece;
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

struct Scene {
    eng::SceneTree tree;
    eng::OffscreenRenderer renderer;

    Scene(FrameSize size, const Count& count) : renderer(tree, {size.width, size.height}) {
        const eng::Image picture = background_picture(size);
        auto* background = new eng::Sprite2D();
        background->set_texture(eng::ImageTexture::create_from_image(picture));
        background->set_centered(false);
        tree.get_root()->add_child(background);
        // Loose pieces spread in rows over the frame.
        const int per_row = int(std::ceil(std::sqrt(count.pieces * double(size.width) / size.height)));
        const int lines = (count.pieces + per_row - 1) / per_row;
        for (int i = 0; i < count.pieces; ++i) {
            auto* piece = new eng::Sprite2D();
            piece->set_texture(eng::ImageTexture::create_from_image(piece_picture(picture, count, i)));
            piece->set_centered(false);
            piece->set_position({double(i % per_row) * size.width / per_row, double(i / per_row) * size.height / lines});
            piece->set_z_index(3900 + i);  // loose pieces stack as on the board
            tree.get_root()->add_child(piece);
        }
        auto* labels = new Labels(size.width / 1920.0);
        labels->set_z_index(4095);
        tree.get_root()->add_child(labels);
    }

    class Labels : public eng::Node2D {
        ENG_CLASS(Labels, eng::Node2D)
    public:
        explicit Labels(double scale = 1.0) : scale_(scale) {}
        void _draw() override {
            static const char* const kWords[] = {"apple", "ball", "cat", "dog", "egg", "fish", "goat", "hat"};
            for (int i = 0; i < 40; ++i) {
                draw_string({(60.0 + (i % 10) * 180.0) * scale_, (120.0 + (i / 10) * 240.0) * scale_}, kWords[i % 8],
                            int(std::lround(34 * scale_)), eng::Color(1, 1, 1, 1));
            }
        }

    private:
        double scale_;
    };
};

// Each iteration times one frame and then one plain full-screen copy, so
// both see the same machine load; the frame is the iteration's time and the
// copy a counter.
void frame_and_copy(benchmark::State& state, FrameSize size, Count count) {
    const auto scene = std::make_unique<Scene>(size, count);
    CopyPair copy(size);
    const eng::Image& source = copy.source;
    eng::Image& target = copy.target;
    scene->renderer.render();  // the first frame records the drawing and prepares textures and text
    double copy_seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const eng::FrameStats stats = scene->renderer.render();
        const auto drawn = std::chrono::steady_clock::now();
        target.blit_rect(source, eng::Rect2i(0, 0, size.width, size.height), {0, 0});
        benchmark::DoNotOptimize(target.ptr());
        benchmark::DoNotOptimize(stats.items);
        copy_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - drawn).count();
        state.SetIterationTime(std::chrono::duration<double>(drawn - start).count());
    }
    state.counters["copy_ms"] = benchmark::Counter(copy_seconds * 1e3 / double(state.iterations()));
}

// The same copy repeated on its own, its working set warm in the caches.
void warm_copy(benchmark::State& state, FrameSize size) {
    CopyPair copy(size);
    const eng::Image& source = copy.source;
    eng::Image& target = copy.target;
    for (auto _ : state) {
        target.blit_rect(source, eng::Rect2i(0, 0, size.width, size.height), {0, 0});
        benchmark::DoNotOptimize(target.ptr());
    }
}

std::string size_name(FrameSize size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }
std::string frame_name(FrameSize size, const Count& count) {
    return "render_frame_" + size_name(size) + "_" + std::to_string(count.pieces);
}
std::string warm_copy_name(FrameSize size) { return "warm_copy_" + size_name(size); }

// Keeps the medians by name: frame times with their interleaved copies, and
// the warm copies.
class Collector : public benchmark::ConsoleReporter {
public:
    struct Median {
        double time_ms = 0.0;
        double copy_ms = 0.0;
    };
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            Median& median = medians[run.run_name.function_name];
            median.time_ms = run.GetAdjustedRealTime();
            if (auto it = run.counters.find("copy_ms"); it != run.counters.end()) median.copy_ms = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, Median> medians;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);
    for (const FrameSize size : kSizes) {
        for (const Count& count : kCounts) {
            benchmark::RegisterBenchmark(frame_name(size, count).c_str(), frame_and_copy, size, count)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->MinTime(0.2)
                ->Repetitions(9)
                ->ReportAggregatesOnly(true);
        }
        benchmark::RegisterBenchmark(warm_copy_name(size).c_str(), warm_copy, size)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.2)
            ->Repetitions(9)
            ->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    bool within_limit = true;
    for (const FrameSize size : kSizes) {
        const double warm = collector.medians[warm_copy_name(size)].time_ms;
        for (const Count& count : kCounts) {
            const Collector::Median frame = collector.medians[frame_name(size, count)];
            if (frame.time_ms <= 0.0 || frame.copy_ms <= 0.0) continue;  // filtered out
            const double ratio = frame.time_ms / frame.copy_ms;
            if (ratio >= 4.0) within_limit = false;
            std::printf("%s, %3d pieces, 40 labels, background: frame median %.3f ms; full-window copy median %.3f ms "
                        "(timed right after each frame); ratio %.2f",
                        size_name(size).c_str(), count.pieces, frame.time_ms, frame.copy_ms, ratio);
            if (warm > 0.0) std::printf("; against the copy repeated on its own (%.3f ms) %.2f", warm, frame.time_ms / warm);
            std::printf("\n");
        }
    }
    std::printf("limit: every frame under 4 copies -> %s\n", within_limit ? "within" : "OVER");
    return within_limit ? 0 : 1;
}
