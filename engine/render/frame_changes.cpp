#include "engine/render/internal/frame_changes.h"

#include <algorithm>
#include <bit>
#include <variant>

#include "engine/render/canvas_item.h"

namespace eng::render_internal {

namespace {

// Appends everything about an item that decides its pixels.
void flatten(const ItemPaint& item, std::vector<std::uint64_t>& out) {
    const auto real = [&out](double value) { out.push_back(std::bit_cast<std::uint64_t>(value)); };
    out.push_back(item.item->get_drawing_stamp());
    out.push_back(std::uint64_t(std::int64_t(item.z)));
    out.push_back((item.clipped ? 1u : 0u) | (item.smooth ? 2u : 0u));
    const QTransform& t = item.transform;
    for (double value : {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()}) real(value);
    for (double value : {item.color.r, item.color.g, item.color.b, item.color.a}) real(value);
    if (item.clipped) {
        for (double value : {item.clip.x(), item.clip.y(), item.clip.width(), item.clip.height()}) real(value);
    }
    const std::vector<draw::Command>& commands = item.item->get_draw_commands();
    for (std::size_t i = 0; i < commands.size() && i < item.prepared.size(); ++i) {
        out.push_back(std::uint64_t(item.prepared[i].image.cacheKey()));
        if (const auto* box = std::get_if<draw::Box>(&commands[i]); box && box->style) {
            out.push_back(box->style->get_generation());
        }
    }
}

}  // namespace

// Bounds this large mean an item whose reach is unknown.
constexpr double kUnknownReach = 1e8;

std::optional<QRect> FrameChanges::area_of_changes() const {
    if (last_items_.size() != next_items_.size()) return std::nullopt;
    QRectF area;
    for (std::size_t i = 0; i < next_items_.size(); ++i) {
        const Seen& before = last_items_[i];
        const Seen& now = next_items_[i];
        if (before.item != now.item) return std::nullopt;
        if (std::equal(last_.begin() + long(before.begin), last_.begin() + long(before.end),
                       next_.begin() + long(now.begin), next_.begin() + long(now.end))) {
            continue;
        }
        for (const QRectF& bounds : {before.bounds, now.bounds}) {
            if (bounds.width() > kUnknownReach || bounds.height() > kUnknownReach) return std::nullopt;
            area = area.isNull() ? bounds : area.united(bounds);
        }
    }
    return area.toAlignedRect();
}

bool FrameChanges::differs(const FramePlan& plan) {
    next_.clear();
    next_items_.clear();
    next_.push_back(plan.items.size());
    for (const ItemPaint& item : plan.items) {
        const std::size_t begin = next_.size();
        flatten(item, next_);
        next_items_.push_back({item.item, begin, next_.size(), item.bounds});
    }
    const bool changed = !known_ || next_ != last_;
    area_ = known_ && changed ? area_of_changes() : std::nullopt;
    last_.swap(next_);
    last_items_.swap(next_items_);
    known_ = true;
    return changed;
}

}  // namespace eng::render_internal
