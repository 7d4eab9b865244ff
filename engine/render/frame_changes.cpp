#include "engine/render/internal/frame_changes.h"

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

bool FrameChanges::differs(const FramePlan& plan) {
    next_.clear();
    next_.push_back(plan.items.size());
    for (const ItemPaint& item : plan.items) flatten(item, next_);
    const bool changed = !known_ || next_ != last_;
    last_.swap(next_);
    known_ = true;
    return changed;
}

}  // namespace eng::render_internal
