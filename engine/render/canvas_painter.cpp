// Paints a frame plan: the frame is split into horizontal bands of about
// equal work that the paint threads paint at the same time, each item's
// recorded commands replayed over the bands it covers.
#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/internal/canvas_commands.h"
#include "engine/render/internal/canvas_painter.h"
#include "engine/render/internal/frame_cover.h"
#include "engine/render/internal/still_runs.h"
#include "engine/thread/game_thread.h"

namespace eng::render_internal {

QColor qt_color(const Color& c) {
    return QColor::fromRgbF(float(std::clamp(c.r, 0.0, 1.0)), float(std::clamp(c.g, 0.0, 1.0)),
                            float(std::clamp(c.b, 0.0, 1.0)), float(std::clamp(c.a, 0.0, 1.0)));
}

QTransform qt_transform(const Transform2D& t) { return QTransform(t.x.x, t.x.y, t.y.x, t.y.y, t.origin.x, t.origin.y); }

namespace {

// Threads: one per this much estimated work (a pixel of an item inside the
// painted region, or of the region cleared), so a small change does not
// wake helpers whose start-up costs more than the pixels save, while a
// region under many layered items (a panel over the board) is shared out.
constexpr double kWorkPerThread = 256 * 1024;
// Bands: several per thread, so a thread that finishes early takes another,
// and small enough that a band's pixels stay in a core's cache while every
// item over them is painted.
constexpr int kBandsPerThread = 4;
constexpr int kMinBandRows = 8;

// The estimated work of painting the region's rows, as a running sum: entry
// y is the work of its first y rows. Each item painted (from `from` on) costs
// the width of its bounds on every row it covers, a cleared row its width.
std::vector<double> work_before_rows(const FramePlan& plan, const QRect& region, std::size_t from, bool cleared) {
    const int rows = region.height();
    std::vector<double> change(std::size_t(rows) + 1, 0.0);
    for (std::size_t i = from; i < plan.items.size(); ++i) {
        const QRectF r = plan.items[i].bounds.intersected(QRectF(region));
        if (r.isEmpty()) continue;
        const int top = std::clamp(int(r.top()) - region.top(), 0, rows);
        const int bottom = std::clamp(int(std::ceil(r.bottom())) - region.top(), 0, rows);
        change[std::size_t(top)] += r.width();
        change[std::size_t(bottom)] -= r.width();
    }
    const double row_base = (cleared ? region.width() : 0.0) + 1.0;  // + 1: an empty row still costs a little
    std::vector<double> before(std::size_t(rows) + 1, 0.0);
    double row_cost = 0.0;
    for (int y = 0; y < rows; ++y) {
        row_cost += change[std::size_t(y)];
        before[std::size_t(y) + 1] = before[std::size_t(y)] + row_cost + row_base;
    }
    return before;
}

// Band edges (frame rows) that share the estimated work evenly: rows under a
// burst of effects get thin bands and rows under the bare background wide ones.
std::vector<int> balanced_band_edges(const std::vector<double>& before, int top, int bands) {
    const int rows = int(before.size()) - 1;
    std::vector<int> edges{0};
    for (int b = 1; b < bands; ++b) {
        const double wanted = before.back() * b / bands;
        int y = int(std::lower_bound(before.begin(), before.end(), wanted) - before.begin());
        y = std::clamp(y, edges.back() + kMinBandRows, rows);
        if (rows - y < kMinBandRows) break;
        edges.push_back(y);
    }
    edges.push_back(rows);
    for (int& edge : edges) edge += top;
    return edges;
}

// The part of a kept picture inside `area`, over what is painted (or, an
// opaque one, in its place).
void paint_flat_run(QPainter& painter, const FlatRun& run, const QTransform& base, const QRectF& area) {
    const QRect part = QRect(run.origin, run.picture->size()).intersected(area.toAlignedRect());
    if (part.isEmpty()) return;
    painter.setClipping(false);
    painter.setTransform(base);
    painter.setOpacity(1.0);
    if (run.opaque) painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(part.topLeft(), *run.picture, part.translated(-run.origin));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void paint_items(QPainter& painter, const FramePlan& plan, const QTransform& base, const QRectF& area,
                 std::size_t from = 0, std::span<const FlatRun> flat = {}) {
    auto run = flat.begin();
    for (std::size_t i = from; i < plan.items.size(); ++i) {
        if (run != flat.end() && run->begin == i) {
            paint_flat_run(painter, *run, base, area);
            i = run->end - 1;
            ++run;
            continue;
        }
        const ItemPaint& item = plan.items[i];
        if (item.bounds.intersects(area)) paint_item(painter, item, base);
    }
}

// Views of the frame's bands between `edges` (frame rows) across `region`,
// a null one for an empty band: the painters write straight into the frame.
// Views are kept from frame to frame, as a view keeps the paint engine made
// the first time a painter begins on it, which costs more than painting a
// band of a few pieces; views beyond those kept live in `extra`. Main
// thread only; each view is painted by one band.
std::vector<QImage*> band_views(QImage& frame, const QRect& region, const std::vector<int>& edges,
                                std::vector<QImage>& extra) {
    struct View {
        const uchar* start;
        int width, height;
        qsizetype bytes_per_line;
        QImage::Format format;
        QImage image;
    };
    constexpr std::size_t kKeptViews = 64;
    static std::vector<View> kept = [] {
        std::vector<View> views;
        views.reserve(kKeptViews);  // never moved: the frame's bands point into it
        return views;
    }();
    const std::size_t bands = edges.size() - 1;
    if (kept.size() + bands > kKeptViews) kept.clear();
    uchar* pixels = frame.bits();  // detaches here, once, not in every band
    std::vector<QImage*> views(bands, nullptr);
    extra.reserve(bands);  // never moved either
    for (std::size_t band = 0; band < bands; ++band) {
        const int top = edges[band], height = edges[band + 1] - top;
        if (height <= 0) continue;
        uchar* start = pixels + qsizetype(top) * frame.bytesPerLine() + qsizetype(region.left()) * 4;
        const auto found = std::find_if(kept.begin(), kept.end(), [&](const View& view) {
            return view.start == start && view.width == region.width() && view.height == height &&
                   view.bytes_per_line == frame.bytesPerLine() && view.format == frame.format();
        });
        if (found != kept.end()) {
            views[band] = &found->image;
        } else if (kept.size() < kKeptViews) {
            kept.push_back({start, region.width(), height, frame.bytesPerLine(), frame.format(),
                            QImage(start, region.width(), height, frame.bytesPerLine(), frame.format())});
            views[band] = &kept.back().image;
        } else {
            views[band] = &extra.emplace_back(start, region.width(), height, frame.bytesPerLine(), frame.format());
        }
    }
    return views;
}

// The last item that covers `area` opaquely, from which on painting it is
// enough; the number of items when none does (the area is cleared first).
std::size_t topmost_opaque_cover(const FramePlan& plan, const QRectF& area) {
    for (std::size_t i = plan.items.size(); i-- > 0;) {
        if (covers_opaquely(plan.items[i], area)) return i;
    }
    return plan.items.size();
}

}  // namespace

PaintStats paint_plan(QImage& target, const FramePlan& plan, const QColor& clear, const std::optional<QRect>& area,
                      StillRuns* still) {
    ENG_ASSERT_MAIN_THREAD();
    const QRect whole = target.rect();
    // Only a 32-bit frame can be painted in part: its rows are cut into views by byte.
    const QRect region = area && target.depth() == 32 ? area->intersected(whole) : whole;
    if (region.isEmpty()) return {int(plan.items.size()), plan.command_count};
    const std::size_t cover = topmost_opaque_cover(plan, QRectF(region));
    const std::size_t from = cover == plan.items.size() ? 0 : cover;
    // Kept pictures of still runs from where painting starts: an opaque one only there.
    std::vector<FlatRun> flat = still && target.depth() == 32 ? still->ready(plan, whole, clear) : std::vector<FlatRun>{};
    std::erase_if(flat, [from](const FlatRun& run) { return run.begin < from || (run.opaque && run.begin != from); });
    if (!flat.empty()) count_frame_drawn_from_still_runs();
    const bool clear_first = cover == plan.items.size() && (flat.empty() || !flat.front().opaque);
    const std::vector<double> work = work_before_rows(plan, region, from, clear_first);
    const int threads = std::clamp(int(work.back() / kWorkPerThread), 1, paint_thread_count());
    const std::vector<int> edges = threads == 1 ? std::vector<int>{region.top(), region.bottom() + 1}
                                                : balanced_band_edges(work, region.top(), threads * kBandsPerThread);
    std::vector<QImage> extra_views;
    const std::vector<QImage*> views = band_views(target, region, edges, extra_views);
    run_in_parallel(
        int(edges.size()) - 1,
        [&](int band) {
            QImage* view = views[std::size_t(band)];
            if (view == nullptr) return;
            const int y0 = edges[std::size_t(band)];
            if (clear_first) view->fill(clear);
            QPainter painter(view);
            paint_items(painter, plan, QTransform::fromTranslate(-region.left(), -y0),
                        QRectF(region.left(), y0, region.width(), view->height()), from, flat);
        },
        threads);
    return {int(plan.items.size()), plan.command_count};
}

PaintStats paint_plan_with(QPainter& painter, const FramePlan& plan) {
    const QRectF area(QPointF(0, 0), painter.device() ? QSizeF(painter.device()->width(), painter.device()->height()) : QSizeF());
    paint_items(painter, plan, QTransform(), area);
    painter.resetTransform();
    painter.setClipping(false);
    painter.setOpacity(1.0);
    return {int(plan.items.size()), plan.command_count};
}

}  // namespace eng::render_internal
