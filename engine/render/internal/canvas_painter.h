// Engine-internal: painting a scene tree's frame. Planning walks the tree
// on the main thread (frame_planner.h); painting splits the frame into
// horizontal bands that worker threads paint at the same time.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/render/internal/canvas_commands.h"
#include "engine/render/internal/text_impl.h"
#include "engine/render/style_box_flat.h"
#include "engine/scene/resource.h"

namespace eng {
class StyleBox;
}  // namespace eng

namespace eng::render_internal {

struct PaintStats {
    int items = 0;     // canvas items that drew something
    int commands = 0;  // draw commands replayed
};

// A plan's items, shared by the plans that hold the same ones: a frame made
// from the last plan with a few items read again (a piece dragged) takes
// that plan's items as they are rather than a copy of hundreds of them.
// Any non-const access copies them first while they are shared.
class PlanItems : public SharedList<ItemPaint> {
public:
    using SharedList::operator[];
    ItemPaint& operator[](std::size_t i) { return own()[i]; }
    void reserve(std::size_t count) { own().reserve(count); }
    void push_back(ItemPaint item) { own().push_back(std::move(item)); }
};

// Every visible item with drawing, in draw order, prepared for painting.
struct FramePlan {
    PlanItems items;
    int command_count = 0;
    std::uint64_t change_serial = 0;  // eng::frame_change_serial() when planning began
    // A plan made again with no change noted since would come out the same:
    // every item's paint is kept for reuse and no faded item waits to be readied.
    bool settled = false;
    // Made from the plan numbered `base` (0: none) by going over only the
    // items at `patched` again, as nothing else could have changed.
    std::uint64_t id = 0, base = 0;
    std::vector<std::size_t> patched;
};

class StillRuns;  // still_runs.h
// Clears the target and paints the plan onto it, in bands on worker threads;
// with an area, only that part of the target (the rest keeps its pixels).
// With the target's still runs, their kept pictures stand for their items.
PaintStats paint_plan(QImage& target, const FramePlan& plan, const QColor& clear,
                      const std::optional<QRect>& area = std::nullopt, StillRuns* still = nullptr);
// Paints the plan with one painter on any device (non-image targets).
PaintStats paint_plan_with(QPainter& painter, const FramePlan& plan);

// Paints a style box into rect (painter coordinates), its colours multiplied by tint.
void paint_style_box(QPainter& painter, const StyleBox& style, const QRectF& rect, const Color& tint);
// The same from a flat box's look alone (any thread).
void paint_flat_look(QPainter& painter, const FlatLook& look, const QRectF& rect, const Color& tint);
// How far a style box paints outside its rect (shadow, expand margins).
double style_box_overhang(const StyleBox& style);
double flat_look_overhang(const FlatLook& look);

// A style box's pixels as painted into rect (item coordinates) under
// to_screen, from a bitmap made once; `screen_top_left` is where the bitmap
// goes on the screen, in whole pixels. A null image where a bitmap would not
// match (a turned or mirrored item, a kind of box without a look, a box
// bigger than a bitmap takes): the box is then painted as it is. Main
// thread only.
struct StyleBoxBitmap {
    QImage image;
    QPointF screen_top_left;
};
// A style box's bitmap still to be painted: a copy of the box's look as it
// was when the job was made (the box itself may change while a worker
// paints), where it lands, and its cache key, made from that same copy.
struct StyleBoxJob {
    std::optional<FlatLook> look;  // none: no job
    QRectF rect, local, screen;
    QTransform to_screen;
    QPointF place, corner;
    Color tint;
    std::string key;
    QImage image;  // once painted
};
// The box's cached bitmap; on a miss it is painted now, or, with `miss`
// given, handed out there as a job and an empty bitmap returned. No bitmap
// (and no job) for a box that is painted directly. Main thread only.
StyleBoxBitmap style_box_bitmap(const Ref<StyleBox>& style, const QRectF& rect, const QTransform& to_screen,
                                const Color& tint, StyleBoxJob* miss = nullptr);
// Paints a job's bitmap; touches only the job, so any thread may.
void paint_style_box_job(StyleBoxJob& job);
// The same in bands: the bitmap is made (not yet cleared) by the first, then
// each band of its rows [top, bottom) is cleared and painted by the second,
// on any thread, bands side by side; the pixels equal those painted whole.
void start_style_box_job(StyleBoxJob& job);
void paint_style_box_rows(StyleBoxJob& job, int top, int bottom);
// How many bands a started job's rows are cut into, so a big box is
// shared out rather than left to one thread.
int style_box_band_count(const StyleBoxJob& job);
// Keeps a painted job's bitmap in the cache and returns it (a big one with
// its uniform middle kept once). Main thread only.
StyleBoxBitmap keep_style_box_job(StyleBoxJob&& job);
// Draws a kept box bitmap with its top left at `at` (device pixels), a
// compacted one stretched back to its whole size.
void draw_style_box_bitmap(QPainter& painter, const QPointF& at, const QImage& bitmap);
// A box bitmap an item still waits for: the draw command it serves and its job.
struct PendingBox {
    std::size_t command = 0;
    StyleBoxJob job;
};
// The same for a text bitmap.
struct PendingText {
    std::size_t command = 0;
    text::TextBitmapJob job;
};

QColor qt_color(const Color& c);
QTransform qt_transform(const Transform2D& t);

// Runs fn(0) .. fn(count - 1), each once, on the calling thread and the
// paint threads that are free, at most `threads` threads in all (0: no
// limit but the pool's); returns when all have run.
void run_in_parallel(int count, const std::function<void(int)>& fn, int threads = 0);
// The same begun on up to `helpers` paint threads only, so the caller can do
// other work meanwhile; finish() (or the end of its life) takes the parts
// still left on the calling thread and returns when all have run.
class ParallelParts {
public:
    ParallelParts(int count, std::function<void(int)> fn, int helpers);
    ~ParallelParts();
    ParallelParts(const ParallelParts&) = delete;
    ParallelParts& operator=(const ParallelParts&) = delete;
    void finish();

private:
    friend class BackgroundParts;
    struct Parts;
    std::shared_ptr<Parts> parts_;
};
// The same wholly on the paint threads (at least one, however few there
// are): returns at once and tells when every part has run. `fn` owns what it
// reads, as it may run after its caller is gone.
class BackgroundParts {
public:
    BackgroundParts(int count, std::function<void(int)> fn);
    bool finished() const;

private:
    std::shared_ptr<ParallelParts::Parts> parts_;
};
int paint_thread_count();

}  // namespace eng::render_internal
