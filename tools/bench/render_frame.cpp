// One offscreen frame at 1920 x 1080: a full-screen background, 192 textured
// jigsaw-sized pieces and 40 word labels, next to a plain full-screen image
// copy measured in the same run. The frame must stay within four copies.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/application.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_2d.h"
#include "engine/scene/scene_tree.h"
#include "game/app/app_identity.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kColumns = 16, kRows = 12;  // 192 pieces
constexpr int kCell = 80, kPad = 20;      // a cell of the board and its knob pads, drawn size

eng::Image background_picture() {
    eng::Image image = eng::Image::create(kWidth, kHeight);
    std::uint8_t* data = image.ptrw();
    for (int y = 0; y < kHeight; ++y) {
        std::uint8_t* row = data + std::size_t(y) * image.bytes_per_line();
        for (int x = 0; x < kWidth; ++x) {
            row[x * 4 + 0] = std::uint8_t(x * 255 / kWidth);
            row[x * 4 + 1] = std::uint8_t(y * 255 / kHeight);
            row[x * 4 + 2] = std::uint8_t((x ^ y) & 0xFF);
            row[x * 4 + 3] = 255;
        }
    }
    return image;
}

// A piece image: the cell with pads all round, knobs on two sides and a
// transparent outside, like the board's cut pieces.
eng::Image piece_picture(const eng::Image& source, int index) {
    const int size = kCell + 2 * kPad;
    const int sx = (index % kColumns) * kCell, sy = (index / kColumns) * kCell * 9 / 16;
    eng::Image mask = eng::Image::create(size, size);
    mask.fill_rect(eng::Rect2i(kPad, kPad, kCell, kCell), eng::Color(1, 1, 1, 1));
    const int r = kPad - 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int dx = x - (kPad + kCell), dy = y - size / 2, ex = x - size / 2, ey = y - (kPad + kCell);
            if (dx * dx + dy * dy <= r * r || ex * ex + ey * ey <= r * r) mask.set_pixel(x, y, eng::Color(1, 1, 1, 1));
        }
    }
    const eng::Image cell = source.get_region(eng::Rect2i(sx, sy, size, size));
    eng::Image piece = eng::Image::create(size, size);
    piece.blit_rect_mask(cell, mask, eng::Rect2i(0, 0, size, size), {0, 0});
    return piece;
}

struct Scene {
    eng::SceneTree tree;
    eng::OffscreenRenderer renderer{tree, {kWidth, kHeight}};

    Scene() {
        const eng::Image picture = background_picture();
        auto* background = new eng::Sprite2D();
        background->set_texture(eng::ImageTexture::create_from_image(picture));
        background->set_centered(false);
        tree.get_root()->add_child(background);
        for (int i = 0; i < kColumns * kRows; ++i) {
            auto* piece = new eng::Sprite2D();
            piece->set_texture(eng::ImageTexture::create_from_image(piece_picture(picture, i)));
            piece->set_centered(false);
            piece->set_position({40.0 + (i % 24) * 76.0, 60.0 + (i / 24) * 120.0});
            piece->set_z_index(3900 + i);  // loose pieces stack as on the board
            tree.get_root()->add_child(piece);
        }
        auto* labels = new Labels();
        labels->set_z_index(4095);
        tree.get_root()->add_child(labels);
    }

    class Labels : public eng::Node2D {
        ENG_CLASS(Labels, eng::Node2D)
        void _draw() override {
            static const char* const kWords[] = {"apple", "ball", "cat", "dog", "egg", "fish", "goat", "hat"};
            for (int i = 0; i < 40; ++i) {
                draw_string({60.0 + (i % 10) * 180.0, 120.0 + (i / 10) * 240.0}, kWords[i % 8], 34,
                            eng::Color(1, 1, 1, 1));
            }
        }
    };
};

// Each iteration times one frame and then one plain full-screen copy, so
// both see the same machine load; the frame is the iteration's time and the
// copy a counter.
void frame_and_copy(benchmark::State& state) {
    static Scene scene;
    static const eng::Image source = background_picture();
    static eng::Image target = eng::Image::create(kWidth, kHeight);
    scene.renderer.render();  // the first frame records the drawing and prepares textures and text
    double copy_seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const eng::FrameStats stats = scene.renderer.render();
        const auto drawn = std::chrono::steady_clock::now();
        target.blit_rect(source, eng::Rect2i(0, 0, kWidth, kHeight), {0, 0});
        benchmark::DoNotOptimize(target.ptr());
        benchmark::DoNotOptimize(stats.items);
        copy_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - drawn).count();
        state.SetIterationTime(std::chrono::duration<double>(drawn - start).count());
    }
    state.counters["copy_ms"] = benchmark::Counter(copy_seconds * 1e3 / double(state.iterations()));
}

// The same copy repeated on its own, its working set warm in the caches.
void warm_copy(benchmark::State& state) {
    static const eng::Image source = background_picture();
    static eng::Image target = eng::Image::create(kWidth, kHeight);
    for (auto _ : state) {
        target.blit_rect(source, eng::Rect2i(0, 0, kWidth, kHeight), {0, 0});
        benchmark::DoNotOptimize(target.ptr());
    }
}

// Keeps the medians: frame time and its interleaved copy, and the warm copy.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            if (run.run_name.function_name == "warm_copy_1920x1080") {
                warm_copy_ms = run.GetAdjustedRealTime();
                continue;
            }
            frame_ms = run.GetAdjustedRealTime();
            if (auto it = run.counters.find("copy_ms"); it != run.counters.end()) copy_ms = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double frame_ms = 0.0;
    double copy_ms = 0.0;
    double warm_copy_ms = 0.0;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);
    benchmark::RegisterBenchmark("render_frame_1920x1080", frame_and_copy)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Repetitions(15)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("warm_copy_1920x1080", warm_copy)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(15)
        ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    const double frame = collector.frame_ms;
    const double copy = collector.copy_ms;
    if (frame <= 0.0 || copy <= 0.0) return 0;  // filtered out
    const double ratio = frame / copy;
    std::printf("render frame (192 pieces, 40 labels, background) median %.3f ms; full-screen copy median %.3f ms "
                "(timed right after each frame); ratio %.2f (limit 4)\n", frame, copy, ratio);
    if (collector.warm_copy_ms > 0.0) {
        std::printf("the copy repeated on its own (caches warm): median %.3f ms; ratio %.2f\n", collector.warm_copy_ms,
                    frame / collector.warm_copy_ms);
    }
    return ratio < 4.0 ? 0 : 1;
}
