// Cutting a 192-piece jigsaw from a 1920 x 1080 picture, next to a plain copy
// of the same 192 piece rectangles, measured in the same run. The cut at the
// picture's own size must stay within six times the plain copy (the exit
// code says whether it did); the cut at the size a 1920 x 1080 desktop draws
// the pieces, which adds the bilinear scaling, is printed beside it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "engine/render/image.h"
#include "game/board/board_geometry.h"
#include "game/board/piece_cutter.h"

namespace {

using game::board::Grid;
using game::board::KnobSize;
using game::board::PieceCutter;

const Grid kGrid{16, 12};
const KnobSize kKnobs{38, 22};

const eng::Image& picture() {
    static const eng::Image image = [] {
        eng::Image img = eng::Image::create(1920, 1080);
        std::uint8_t* data = img.ptrw();
        for (int y = 0; y < 1080; ++y) {
            std::uint8_t* row = data + std::size_t(y) * std::size_t(img.bytes_per_line());
            for (int x = 0; x < 1920; ++x) {
                row[x * 4 + 0] = std::uint8_t(x * 255 / 1919);
                row[x * 4 + 1] = std::uint8_t(y * 255 / 1079);
                row[x * 4 + 2] = std::uint8_t((x ^ y) & 0xFF);
                row[x * 4 + 3] = 255;
            }
        }
        return img;
    }();
    return image;
}

// The scale the build draws this picture at on a 1920 x 1080 desktop.
double board_scale() {
    using namespace game::board;
    const DeviceProfile profile = make_device_profile({1920, 1080}, false, true);
    VisualChoice choice;
    choice.piece_count_mode = 192;
    const auto fit = fit_board(profile, LayoutSettings{}, choice, kGrid, false, {1920, 1080});
    return std::min(1.0, fit->scale);
}

void plain_copy(benchmark::State& state) {
    const eng::Image& image = picture();
    const PieceCutter layout(image, kGrid, kKnobs);
    for (auto _ : state) {
        for (int id = 0; id < kGrid.total(); ++id) {
            const auto g = layout.geometry(id);
            eng::Image piece = image.get_region(eng::Rect2i(g.source_origin.x, g.source_origin.y, g.width, g.height));
            benchmark::DoNotOptimize(piece.ptr());
        }
    }
}

// A fresh cutter every time: edge map and masks are built anew.
void jigsaw_cut(benchmark::State& state, double scale) {
    const eng::Image& image = picture();
    for (auto _ : state) {
        PieceCutter cutter(image, kGrid, kKnobs);
        for (int id = 0; id < kGrid.total(); ++id) {
            game::board::PieceCut cut = cutter.cut_jigsaw(id, scale);
            benchmark::DoNotOptimize(cut.image.ptr());
        }
    }
}

// Keeps the real time of every benchmark by name (the median when the runs
// are repeated), besides printing them.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (aggregate && run.aggregate_name != "median") continue;
            if (!aggregate && medians_.count(run.run_name.function_name)) continue;
            if (aggregate) medians_.insert(run.run_name.function_name);
            times_ms[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times_ms;

private:
    std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    const double scale = board_scale();
    benchmark::RegisterBenchmark("plain_copy_192", plain_copy)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("jigsaw_cut_192_full_size", jigsaw_cut, 1.0)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("jigsaw_cut_192_board_scale", jigsaw_cut, scale)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    const double copy = collector.times_ms["plain_copy_192"];
    if (copy <= 0.0) return 0;
    bool within_limit = true;
    for (const char* name : {"jigsaw_cut_192_full_size", "jigsaw_cut_192_board_scale"}) {
        const auto found = collector.times_ms.find(name);
        if (found == collector.times_ms.end()) continue;
        const double ratio = found->second / copy;
        const bool gated = std::string(name) == "jigsaw_cut_192_full_size";
        std::printf("%s: %.2f ms, plain copy %.2f ms, ratio %.2f%s\n", name, found->second, copy, ratio,
                    gated ? " (limit 6)" : "");
        if (gated && ratio >= 6.0) within_limit = false;
    }
    std::printf("board scale for 192 pieces of 1920 x 1080 on a 1920 x 1080 desktop: %.4f\n", scale);
    return within_limit ? 0 : 1;
}
