#include "engine/render/internal/frame_changes.h"

#include <algorithm>
#include <bit>
#include <unordered_map>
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

// Items that stay keep their order: the area is the bounds of the items that
// came, went or changed. Any other change of order, an item listed twice or
// one of unknown reach paints the whole frame.
std::optional<QRect> FrameChanges::area_of_changes() const {
    const auto positions = [](const std::vector<Seen>& items) -> std::optional<std::unordered_map<const void*, std::size_t>> {
        std::unordered_map<const void*, std::size_t> at;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!at.emplace(items[i].item, i).second) return std::nullopt;
        return at;
    };
    const auto in_last = positions(last_items_), in_next = positions(next_items_);
    if (!in_last || !in_next) return std::nullopt;
    QRectF area;
    const auto add = [&area](const QRectF& bounds) {
        if (bounds.width() > kUnknownReach || bounds.height() > kUnknownReach) return false;
        area = area.isNull() ? bounds : area.united(bounds);
        return true;
    };
    std::size_t i = 0, j = 0;
    while (i < last_items_.size() || j < next_items_.size()) {
        if (i < last_items_.size() && j < next_items_.size() && last_items_[i].item == next_items_[j].item) {
            const Seen& before = last_items_[i++];
            const Seen& now = next_items_[j++];
            if (std::equal(last_.begin() + long(before.begin), last_.begin() + long(before.end),
                           next_.begin() + long(now.begin), next_.begin() + long(now.end))) {
                continue;
            }
            if (!add(before.bounds) || !add(now.bounds)) return std::nullopt;
        } else if (i < last_items_.size() && in_next->count(last_items_[i].item) == 0) {
            if (!add(last_items_[i++].bounds)) return std::nullopt;  // went
        } else if (j < next_items_.size() && in_last->count(next_items_[j].item) == 0) {
            if (!add(next_items_[j++].bounds)) return std::nullopt;  // came
        } else {
            return std::nullopt;  // the items that stay changed order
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
