// Readying an item's pixels before it shows: the text and box bitmaps that
// painting it takes are made now, into the caches the frame that shows it
// reads, so that frame only copies them: at once, behind on a worker, or a
// share a frame.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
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

namespace {

// The bitmaps painting some items takes that no cache holds yet, each once
// (the same box or text may serve several items); the boxes started.
struct MissingBitmaps {
    std::vector<render_internal::StyleBoxJob> boxes;
    std::vector<text::TextBitmapJob> texts;       // any thread may paint them
    std::vector<text::TextBitmapJob> main_texts;  // their fonts are the main thread's

    explicit MissingBitmaps(const std::vector<CanvasItem*>& items) {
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
                boxes.push_back(std::move(box.job));
            }
            for (render_internal::PendingText& text : item_texts) {
                if (!text_keys.insert(text.job.key).second) continue;
                (text.job.layout->impl().paints_anywhere ? texts : main_texts).push_back(std::move(text.job));
            }
            item_boxes.clear();
            item_texts.clear();
        }
    }
    bool empty() const { return boxes.empty() && texts.empty() && main_texts.empty(); }
    void keep() {
        for (render_internal::StyleBoxJob& job : boxes) render_internal::keep_style_box_job(std::move(job));
        for (text::TextBitmapJob& job : texts) text::keep_text_bitmap_job(std::move(job));
        for (text::TextBitmapJob& job : main_texts) text::keep_text_bitmap_job(std::move(job));
        boxes.clear();
        texts.clear();
        main_texts.clear();
    }
};

}  // namespace

void prepare_pixels_behind(const std::vector<CanvasItem*>& items) {
    ENG_ASSERT_MAIN_THREAD();
    auto jobs = std::make_shared<MissingBitmaps>(items);
    for (text::TextBitmapJob& job : jobs->main_texts) {
        text::paint_text_pixels(job);
        text::keep_text_bitmap_job(std::move(job));
    }
    jobs->main_texts.clear();
    if (jobs->empty()) return;
    const auto paint = [](MissingBitmaps& missing) {
        for (render_internal::StyleBoxJob& job : missing.boxes) render_internal::paint_style_box_rows(job, 0, job.image.height());
        for (text::TextBitmapJob& job : missing.texts) text::paint_text_pixels(job);
    };
    const bool submitted = task_pool().submit([jobs, paint] {
        paint(*jobs);
        main_thread_queue().post([jobs] { jobs->keep(); });
    });
    if (submitted) return;
    paint(*jobs);
    jobs->keep();
}

// The boxes' bands and the texts any thread may paint (the largest first)
// are painted on the paint threads, the frames going on meanwhile; the texts
// whose fonts are the main thread's a few at a time by the caller.
struct PixelsAhead::Impl {
    struct Part {
        std::size_t job;  // a box, or a text when it has no rows
        int top = 0, bottom = 0;
    };
    struct Painting {
        MissingBitmaps missing;
        std::vector<Part> parts;
        explicit Painting(const std::vector<CanvasItem*>& items) : missing(items) {}
        void paint(const Part& part) {
            if (part.bottom > part.top) render_internal::paint_style_box_rows(missing.boxes[part.job], part.top, part.bottom);
            else text::paint_text_pixels(missing.texts[part.job]);
        }
    };
    std::shared_ptr<Painting> painting;  // shared with the paint threads until they are done
    std::optional<render_internal::BackgroundParts> behind;
    std::size_t next_main_text = 0;
    bool kept = false;

    explicit Impl(const std::vector<CanvasItem*>& items) : painting(std::make_shared<Painting>(items)) {
        MissingBitmaps& missing = painting->missing;
        kept = missing.empty();
        std::stable_sort(missing.texts.begin(), missing.texts.end(), [](const auto& a, const auto& b) {
            return std::int64_t(a.size.width()) * a.size.height() > std::int64_t(b.size.width()) * b.size.height();
        });
        for (std::size_t i = 0; i < missing.texts.size(); ++i) painting->parts.push_back({i});
        for (std::size_t i = 0; i < missing.boxes.size(); ++i) {
            const int rows = missing.boxes[i].image.height();
            const int count = render_internal::style_box_band_count(missing.boxes[i]);
            for (int b = 0; b < count; ++b) painting->parts.push_back({i, rows * b / count, rows * (b + 1) / count});
        }
        if (!painting->parts.empty())
            behind.emplace(int(painting->parts.size()),
                           [shared = painting](int n) { shared->paint(shared->parts[std::size_t(n)]); });
    }
};

// Nothing paints a tree without a draw hook: there is nothing to ready.
static bool drawn(const std::vector<CanvasItem*>& items) {
    const SceneTree* tree = items.empty() || items.front() == nullptr ? nullptr : items.front()->get_tree();
    return tree != nullptr && tree->is_drawn();
}

PixelsAhead::PixelsAhead(const std::vector<CanvasItem*>& items)
    : impl_(drawn(items) ? std::make_unique<Impl>(items) : nullptr) {
    ENG_ASSERT_MAIN_THREAD();
}
PixelsAhead::~PixelsAhead() = default;
PixelsAhead::PixelsAhead(PixelsAhead&&) noexcept = default;
PixelsAhead& PixelsAhead::operator=(PixelsAhead&&) noexcept = default;

bool PixelsAhead::paint_until(std::chrono::steady_clock::time_point until) {
    ENG_ASSERT_MAIN_THREAD();
    if (done()) return true;
    std::vector<text::TextBitmapJob>& main_texts = impl_->painting->missing.main_texts;
    while (impl_->next_main_text < main_texts.size()) {
        text::paint_text_pixels(main_texts[impl_->next_main_text++]);
        if (std::chrono::steady_clock::now() >= until) break;
    }
    if (impl_->next_main_text < main_texts.size() || (impl_->behind && !impl_->behind->finished())) return false;
    impl_->painting->missing.keep();
    impl_->kept = true;
    return true;
}

bool PixelsAhead::done() const { return !impl_ || impl_->kept; }

}  // namespace eng
