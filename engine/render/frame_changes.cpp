/*
 * Decides whether a frame plan would paint anything other than the plan before it, and within
 * which pixels. Each item is flattened into a run of 64-bit values, and the runs of the last plan
 * are kept end to end in last_, with last_items_ holding each item's range and bounds. differs()
 * first tries differs_in_patched(), which rewrites those runs in place, and otherwise flattens the
 * whole plan and swaps it in. The result stays in area_, where an empty optional can mean either
 * no change or a change of unknown extent, so it has to be read together with the returned flag.
 */
#include "engine/render/internal/frame_changes.h"

#include <algorithm>
#include <bit>
#include <unordered_map>
#include <variant>

#include "engine/render/canvas_item.h"
#include "engine/scene/frame_change.h"

namespace eng::render_internal {

// Doubles go in as bit patterns, so the comparison is exact and 0.0 differs from -0.0. The number
// of values varies with the item: a clip adds four, and a box with a style adds one.
void append_paint_inputs(const ItemPaint& item, std::vector<std::uint64_t>& out) {
    const auto real = [&out](double value) { out.push_back(std::bit_cast<std::uint64_t>(value)); };
    out.push_back(item.item->get_drawing_stamp());
    out.push_back(std::uint64_t(std::int64_t(item.z)));
    out.push_back((item.clipped ? 1u : 0u) | (item.smooth ? 2u : 0u));
    const QTransform& t = item.transform;
    for (double value : {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()}) real(value);
    for (double value : {item.color.r, item.color.g, item.color.b, item.color.a}) real(value);
    // The rectangle of an item that isn't clipped is left out, so a change in it alone doesn't
    // count as a difference.
    if (item.clipped) {
        for (double value : {item.clip.x(), item.clip.y(), item.clip.width(), item.clip.height()}) real(value);
    }
    const std::vector<draw::Command>& commands = item.item->get_draw_commands();
    for (std::size_t i = 0; i < commands.size() && i < item.prepared.size(); ++i) {
        // The image's key stands in for its pixels, which are never compared.
        out.push_back(std::uint64_t(item.prepared[i].image.cacheKey()));
        if (const auto* box = std::get_if<draw::Box>(&commands[i]); box && box->style) {
            out.push_back(box->style->get_generation());
        }
    }
}

// Bounds this large mean an item whose reach is unknown.
constexpr double kUnknownReach = 1e8;

// Which of `order` (distinct numbers) form a longest increasing run, not
// necessarily contiguous: the rest are the fewest that moved.
std::vector<bool> longest_increasing(const std::vector<std::size_t>& order) {
    // For order {2, 0, 1}, the 0 replaces the 2 in tails, then the 1 extends it, giving tails {1,
    // 2} and the result {false, true, true}: only the first entry moved.
    std::vector<std::size_t> tails;  // tails[k]: index in `order` ending the best run of length k + 1
    // order.size() means no predecessor and ends the walk back below.
    std::vector<std::size_t> previous(order.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), order[i],
                                         [&order](std::size_t tail, std::size_t value) { return order[tail] < value; });
        if (at != tails.begin()) previous[i] = *(at - 1);
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> in_run(order.size(), false);
    for (std::size_t i = tails.empty() ? order.size() : tails.back(); i < order.size(); i = previous[i]) in_run[i] = true;
    return in_run;
}

// Pixels outside the bounds of the items that changed, came, went or moved
// past others are the same. Of the items in both plans, those outside a
// longest run still in their old order count as moved: any two items whose
// order swapped include one of them, and outside its bounds the swap shows
// nowhere.
std::optional<QRect> FrameChanges::area_of_changes() const {
    std::unordered_map<const void*, std::size_t> before_at;
    before_at.reserve(last_items_.size());
    for (std::size_t i = 0; i < last_items_.size(); ++i) {
        if (!before_at.emplace(last_items_[i].item, i).second) return std::nullopt;  // an item drawn twice
    }
    QRectF area;
    const auto add = [&area](const QRectF& bounds) {
        if (bounds.width() > kUnknownReach || bounds.height() > kUnknownReach) return false;
        area = area.isNull() ? bounds : area.united(bounds);
        return true;
    };
    std::vector<bool> kept(last_items_.size(), false);
    std::vector<std::size_t> common_now, common_before;  // the common items' places now and before
    for (std::size_t i = 0; i < next_items_.size(); ++i) {
        const auto found = before_at.find(next_items_[i].item);
        if (found == before_at.end()) {
            if (!add(next_items_[i].bounds)) return std::nullopt;
            continue;
        }
        if (kept[found->second]) return std::nullopt;  // an item drawn twice
        kept[found->second] = true;
        common_now.push_back(i);
        common_before.push_back(found->second);
    }
    const std::vector<bool> in_order = longest_increasing(common_before);
    for (std::size_t k = 0; k < common_now.size(); ++k) {
        const Seen& now = next_items_[common_now[k]];
        const Seen& before = last_items_[common_before[k]];
        // The four-iterator std::equal also compares lengths, so an item that gained or lost
        // values counts as changed.
        if (in_order[k] && std::equal(last_.begin() + long(before.begin), last_.begin() + long(before.end),
                                      next_.begin() + long(now.begin), next_.begin() + long(now.end))) {
            continue;
        }
        // The old bounds matter as much as the new ones: what the item used to cover has to be
        // painted again.
        if (!add(before.bounds) || !add(now.bounds)) return std::nullopt;
    }
    for (std::size_t i = 0; i < last_items_.size(); ++i) {
        if (!kept[i] && !add(last_items_[i].bounds)) return std::nullopt;
    }
    // Rounds outwards to whole pixels: a span from 10.3 to 20.6 becomes 10 to 21.
    return area.toAlignedRect();
}

// Returns whether this shortcut applied; `changed` is meaningful only then. It needs a plan built
// on the one last seen, with as many items, and looks only at the items listed in plan.patched.
bool FrameChanges::differs_in_patched(const FramePlan& plan, bool& changed) {
    if (!known_ || plan.base == 0 || plan.base != plan_id_ || plan.items.size() != last_items_.size()) return false;
    // Checked whole before anything is written over.
    patched_values_.resize(plan.patched.size());
    for (std::size_t k = 0; k < plan.patched.size(); ++k) {
        const std::size_t i = plan.patched[k];
        if (i >= last_items_.size() || last_items_[i].item != plan.items[i].item) return false;
        patched_values_[k].clear();
        append_paint_inputs(plan.items[i], patched_values_[k]);
        // A run of another length can't be written over in place without shifting the ranges of
        // all later items. An item that becomes clipped therefore goes through the full
        // comparison.
        if (patched_values_[k].size() != last_items_[i].end - last_items_[i].begin) return false;
    }
    QRectF area;
    // Only noted, not returned on at once, because the loop must still bring every patched item's
    // stored values up to date.
    bool unknown_reach = false;
    const auto add = [&](const QRectF& bounds) {
        if (bounds.width() > kUnknownReach || bounds.height() > kUnknownReach) unknown_reach = true;
        area = area.isNull() ? bounds : area.united(bounds);
    };
    changed = false;
    for (std::size_t k = 0; k < plan.patched.size(); ++k) {
        const std::size_t i = plan.patched[k];
        Seen& seen = last_items_[i];
        const auto at = last_.begin() + long(seen.begin);
        if (std::equal(patched_values_[k].begin(), patched_values_[k].end(), at) &&
            seen.bounds == plan.items[i].bounds) {
            continue;
        }
        changed = true;
        // Has to come before seen.bounds is overwritten below.
        add(seen.bounds);
        add(plan.items[i].bounds);
        std::copy(patched_values_[k].begin(), patched_values_[k].end(), at);
        seen.bounds = plan.items[i].bounds;
    }
    area_ = changed && !unknown_reach ? std::optional<QRect>(area.toAlignedRect()) : std::nullopt;
    return true;
}

bool FrameChanges::differs(const FramePlan& plan) {
    settled_ = plan.settled;
    serial_ = plan.change_serial;
    if (bool changed = false; differs_in_patched(plan, changed)) {
        plan_id_ = plan.id;
        return changed;
    }
    plan_id_ = plan.id;
    next_.clear();
    next_items_.clear();
    // The item count leads the values, so the first item's run begins at 1.
    next_.push_back(plan.items.size());
    for (const ItemPaint& item : plan.items) {
        const std::size_t begin = next_.size();
        append_paint_inputs(item, next_);
        next_items_.push_back({item.item, begin, next_.size(), item.bounds});
    }
    const bool changed = !known_ || next_ != last_;
    // Must run before the swaps, while last_ still holds the older plan. The first plan has
    // nothing to compare with, so it counts as changed with no area.
    area_ = known_ && changed ? area_of_changes() : std::nullopt;
    last_.swap(next_);
    last_items_.swap(next_items_);
    known_ = true;
    return changed;
}

// True while the last plan given to differs() was settled and the global change serial still
// equals the one that plan carried.
bool FrameChanges::stands() const { return known_ && settled_ && serial_ == frame_change_serial(); }

}  // namespace eng::render_internal
