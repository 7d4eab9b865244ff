// Cutting a jigsaw of every piece count the game offers (12 to 192) from a
// 1920 x 1080 picture, next to a plain copy of the same piece rectangles,
// measured in the same run. Each count is cut at the picture's own size and
// at the size a 1920 x 1080 desktop draws it, which adds the scaling; every
// cut must stay within six times the plain copy of its count (the exit code
// says whether it did).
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

const KnobSize kKnobs{38, 22};

// The grids of the game's piece counts.
struct Count {
    int pieces;
    Grid grid;
};
constexpr Count kCounts[] = {{12, {4, 3}}, {24, {6, 4}}, {48, {8, 6}}, {96, {12, 8}}, {144, {16, 9}}, {192, {16, 12}}};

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
double board_scale(const Count& count) {
    using namespace game::board;
    const DeviceProfile profile = make_device_profile({1920, 1080}, false, true);
    VisualChoice choice;
    choice.piece_count_mode = count.pieces;
    const auto fit = fit_board(profile, LayoutSettings{}, choice, count.grid, false, {1920, 1080});
    return std::min(1.0, fit->scale);
}

void plain_copy(benchmark::State& state, Grid grid) {
    const eng::Image& image = picture();
    const PieceCutter layout(image, grid, kKnobs);
    for (auto _ : state) {
        for (int id = 0; id < grid.total(); ++id) {
            const auto g = layout.geometry(id);
            eng::Image piece = image.get_region(eng::Rect2i(g.source_origin.x, g.source_origin.y, g.width, g.height));
            benchmark::DoNotOptimize(piece.ptr());
        }
    }
}

// A fresh cutter every time, as for each new picture: the edge map and, at
// board scale, the scaled picture are made anew; the piece shapes come from
// the cache all cutters share, made by the first picture cut at the grid.
void jigsaw_cut(benchmark::State& state, Grid grid, double scale) {
    const eng::Image& image = picture();
    for (auto _ : state) {
        PieceCutter cutter(image, grid, kKnobs);
        for (int id = 0; id < grid.total(); ++id) {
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
    auto name = [](const char* what, const Count& count) { return std::string(what) + "_" + std::to_string(count.pieces); };
    for (const Count& count : kCounts) {
        benchmark::RegisterBenchmark(name("plain_copy", count).c_str(), plain_copy, count.grid)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(name("jigsaw_cut_full_size", count).c_str(), jigsaw_cut, count.grid, 1.0)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(name("jigsaw_cut_board_scale", count).c_str(), jigsaw_cut, count.grid, board_scale(count))
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    bool within_limit = true;
    for (const Count& count : kCounts) {
        const double copy = collector.times_ms[name("plain_copy", count)];
        if (copy <= 0.0) continue;  // filtered out
        std::printf("%d pieces (board scale %.4f), plain copy %.3f ms:", count.pieces, board_scale(count), copy);
        for (const auto& [cut, label] : {std::pair{"jigsaw_cut_full_size", "full size"},
                                         std::pair{"jigsaw_cut_board_scale", "board scale"}}) {
            const auto found = collector.times_ms.find(name(cut, count));
            if (found == collector.times_ms.end()) continue;
            const double ratio = found->second / copy;
            std::printf("  %s %.3f ms, ratio %.2f;", label, found->second, ratio);
            if (ratio >= 6.0) within_limit = false;
        }
        std::printf("\n");
    }
    std::printf("limit: every ratio under 6 -> %s\n", within_limit ? "within" : "OVER");
    return within_limit ? 0 : 1;
}
