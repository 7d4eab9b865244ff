// Readying an item's pixels before it shows: the text and box bitmaps that
// painting it takes are made now, into the caches the frame that shows it
// reads, so that frame only copies them.
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/canvas_item.h"
#include "engine/render/internal/canvas_painter.h"
#include "engine/render/internal/frame_planner.h"
#include "engine/render/internal/text_impl.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_tree.h"
#include "engine/thread/main_thread_queue.h"
#include "engine/thread/task_pool.h"
#include "engine/thread/game_thread.h"

namespace eng {

namespace {

// Faded items are readied until this long before the next frame is due, so
// the readying never holds that frame back (a word takes a few tenths of a
// millisecond) ...
constexpr auto kDueMargin = std::chrono::microseconds(1500);
// ... or for this long when nothing paces the frames.
constexpr auto kUnpacedBudget = std::chrono::microseconds(4000);

}  // namespace

void prepare_next_frame(SceneTree& tree, const std::vector<const CanvasItem*>& soonest) {
    ENG_ASSERT_MAIN_THREAD();
    if (!tree.is_drawn()) return;
    const std::optional<SceneTree::DueTime> due = tree.get_next_frame_due();
    render_internal::plan_ahead(tree, due ? *due - kDueMargin : std::chrono::steady_clock::now() + kUnpacedBudget,
                                soonest);
}

namespace {

// The item as a frame would paint it, its commands up to date; false when
// it draws nothing.
bool paint_of(CanvasItem& item, render_internal::ItemPaint& paint) {
    item.update_draw_commands();
    if (item.get_draw_commands().empty()) return false;
    // The tint it will be painted with: its own and that of the items above it.
    Color tint = item.get_self_modulate();
    for (Node* node = &item; node != nullptr; node = node->get_parent()) {
        const auto* above = dynamic_cast<const CanvasItem*>(node);
        if (above == nullptr) break;
        tint = tint * above->get_modulate();
    }
    paint.item = &item;
    paint.transform = render_internal::qt_transform(item.get_global_transform_with_canvas());
    paint.color = tint;
    paint.smooth = item.get_effective_texture_filter() == CanvasItem::TextureFilter::Linear;
    return true;
}

}  // namespace

void prepare_pixels(CanvasItem& item) {
    ENG_ASSERT_MAIN_THREAD();
    render_internal::ItemPaint paint;
    if (paint_of(item, paint)) render_internal::prepare_item(paint);
}

void prepare_pixels_behind(const std::vector<CanvasItem*>& items) {
    ENG_ASSERT_MAIN_THREAD();
    struct Jobs {
        std::vector<render_internal::StyleBoxJob> boxes;
        std::vector<text::TextBitmapJob> texts;
        void paint() {
            for (render_internal::StyleBoxJob& job : boxes) render_internal::paint_style_box_rows(job, 0, job.image.height());
            for (text::TextBitmapJob& job : texts) text::paint_text_pixels(job);
        }
        void keep() {
            for (render_internal::StyleBoxJob& job : boxes) render_internal::keep_style_box_job(std::move(job));
            for (text::TextBitmapJob& job : texts) text::keep_text_bitmap_job(std::move(job));
        }
    };
    auto jobs = std::make_shared<Jobs>();
    std::set<std::string> box_keys, text_keys;
    std::vector<render_internal::PendingBox> item_boxes;
    std::vector<render_internal::PendingText> item_texts;
    for (CanvasItem* item : items) {
        render_internal::ItemPaint paint;
        if (item == nullptr || !paint_of(*item, paint)) continue;
        render_internal::prepare_item(paint, &item_boxes, &item_texts);
        for (render_internal::PendingBox& box : item_boxes) {
            if (!box_keys.insert(box.job.key).second) continue;
            render_internal::start_style_box_job(box.job);
            jobs->boxes.push_back(std::move(box.job));
        }
        for (render_internal::PendingText& text : item_texts) {
            if (!text_keys.insert(text.job.key).second) continue;
            if (text.job.layout->impl().paints_anywhere) {
                jobs->texts.push_back(std::move(text.job));
                continue;
            }
            text::paint_text_pixels(text.job);  // its fonts are the main thread's
            text::keep_text_bitmap_job(std::move(text.job));
        }
        item_boxes.clear();
        item_texts.clear();
    }
    if (jobs->boxes.empty() && jobs->texts.empty()) return;
    const bool submitted = task_pool().submit([jobs] {
        jobs->paint();
        main_thread_queue().post([jobs] { jobs->keep(); });
    });
    if (submitted) return;
    jobs->paint();
    jobs->keep();
}

}  // namespace eng
