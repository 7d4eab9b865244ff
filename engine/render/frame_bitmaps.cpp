#include "engine/render/internal/frame_bitmaps.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string_view>

#include "engine/render/canvas_item.h"
#include "engine/render/internal/texture_cache.h"

namespace eng::render_internal {

namespace {

// Box bitmaps are painted in bands of about this many pixels, and of at
// least this many rows (every band walks the box's paths once).
constexpr double kBoxPixelsPerBand = 64 * 1024;
constexpr int kMinBoxBandRows = 16;

}  // namespace

int style_box_band_count(const StyleBoxJob& job) {
    const int rows = job.image.height();
    return std::clamp(int(double(job.image.width()) * rows / kBoxPixelsPerBand), 1, std::max(1, rows / kMinBoxBandRows));
}

namespace {

// Paints each missing box bitmap once (the same box may serve several
// items), in bands, and each missing text bitmap, side by side on this
// thread and the paint threads; then keeps them in their caches and hands
// them to their commands.
void fill_in_bitmaps(FramePlan& plan, std::vector<std::pair<std::size_t, PendingBox>>& boxes,
                            std::vector<std::pair<std::size_t, PendingText>>& texts) {
    std::vector<std::size_t> first_of_key(boxes.size());
    std::map<std::string_view, std::size_t> by_key;
    std::vector<std::size_t> unique;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const auto [at, added] = by_key.try_emplace(boxes[i].second.job.key, i);
        first_of_key[i] = at->second;
        if (added) unique.push_back(i);
    }
    // A big box (a page's panel with its soft shadow) is cut into bands of
    // rows, so it is shared out rather than left to one thread.
    struct Band {
        StyleBoxJob* job;
        int top, bottom;
    };
    std::vector<Band> bands;
    for (std::size_t i : unique) {
        StyleBoxJob& job = boxes[i].second.job;
        start_style_box_job(job);
        const int rows = job.image.height();
        const int count = style_box_band_count(job);
        for (int b = 0; b < count; ++b) bands.push_back({&job, rows * b / count, rows * (b + 1) / count});
    }
    // The texts any thread may paint go first, the largest first: each is
    // one part, and the bands of the boxes fill in around them. The others
    // are painted here meanwhile.
    std::vector<text::TextBitmapJob*> text_jobs, here;
    for (auto& [at, text] : texts) (text.job.layout->impl().paints_anywhere ? text_jobs : here).push_back(&text.job);
    std::stable_sort(text_jobs.begin(), text_jobs.end(), [](const text::TextBitmapJob* a, const text::TextBitmapJob* b) {
        return std::int64_t(a->size.width()) * a->size.height() > std::int64_t(b->size.width()) * b->size.height();
    });
    ParallelParts painting(
        int(text_jobs.size() + bands.size()),
        [&bands, &text_jobs](int n) {
            if (std::size_t(n) < text_jobs.size()) {
                text::paint_text_pixels(*text_jobs[std::size_t(n)]);
                return;
            }
            const Band& band = bands[std::size_t(n) - text_jobs.size()];
            paint_style_box_rows(*band.job, band.top, band.bottom);
        },
        paint_thread_count() - 1);
    for (text::TextBitmapJob* job : here) text::paint_text_pixels(*job);
    painting.finish();
    for (auto& [at, text] : texts) {
        plan.items[at].prepared.edit(text.command).image = text::keep_text_bitmap_job(std::move(text.job)).image;
    }
    std::vector<StyleBoxBitmap> made(boxes.size());
    for (std::size_t i : unique) made[i] = keep_style_box_job(std::move(boxes[i].second.job));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const StyleBoxBitmap& bitmap = made[first_of_key[i]];
        PreparedImage& out = plan.items[boxes[i].first].prepared.edit(boxes[i].second.command);
        out.image = bitmap.image;
        // Each item keeps its own place: two items share a bitmap only at the same sub-pixel offset.
        out.origin = boxes[i].second.job.corner;
    }
}

const ItemPaint& paint_of(const ItemPaint* item) { return *item; }
const ItemPaint& paint_of(const ItemPaint& item) { return item; }

template <class Items>
void make_items_drawable(const Items& items) {
    std::vector<const Texture2D*> stale;
    const auto note = [&stale](const Ref<Texture2D>& texture) {
        if (texture && drawable_is_stale(*texture)) stale.push_back(texture.get());
    };
    for (const auto& item : items) {
        for (const draw::Command& command : paint_of(item).item->get_draw_commands()) {
            if (const auto* rect = std::get_if<draw::TextureRect>(&command)) note(rect->texture);
            else if (const auto* polygon = std::get_if<draw::Polygon>(&command)) note(polygon->texture);
        }
    }
    std::sort(stale.begin(), stale.end());
    stale.erase(std::unique(stale.begin(), stale.end()), stale.end());
    // The largest first: a big picture shares its rows out, and the pieces fill in around it.
    std::stable_sort(stale.begin(), stale.end(), [](const Texture2D* a, const Texture2D* b) {
        return std::int64_t(a->get_width()) * a->get_height() > std::int64_t(b->get_width()) * b->get_height();
    });
    run_in_parallel(int(stale.size()), [&stale](int n) { (void)drawable_image(*stale[std::size_t(n)]); });
}

}  // namespace

void PendingBitmaps::prepare(ItemPaint& item, std::size_t place, bool ahead) {
    prepare_item(item, &item_boxes_, &item_texts_, ahead);
    for (PendingBox& box : item_boxes_) boxes_.emplace_back(place, std::move(box));
    for (PendingText& text : item_texts_) texts_.emplace_back(place, std::move(text));
    item_boxes_.clear();
    item_texts_.clear();
}

void PendingBitmaps::fill_in(FramePlan& plan) {
    if (!boxes_.empty() || !texts_.empty()) fill_in_bitmaps(plan, boxes_, texts_);
}

void make_drawable(std::span<const ItemPaint* const> items) { make_items_drawable(items); }
void make_drawable(std::span<const ItemPaint> items) { make_items_drawable(items); }

}  // namespace eng::render_internal
