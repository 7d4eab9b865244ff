/*
 * Keeps a dictionary of values and a queue of their keys in step, longest stored at the front, so
 * every eviction pops the front key and erases its value.
 */
#include "game/generator/bounded_cache.h"

#include <algorithm>

#include "engine/core/string_utils.h"

namespace game::generator {

void BoundedCache::drop_from_order(std::string_view key) {
    auto it = std::find(order_.begin(), order_.end(), key);
    if (it != order_.end()) order_.erase(it);
}

void BoundedCache::store(const std::string& key, eng::Variant value, std::size_t limit) {
    if (eng::trim(key).empty()) return;
    entries_.set(key, std::move(value));
    // Removing the old position keeps each key in the queue once. With limit 2, storing a, b, a
    // leaves b, a, and storing c then evicts b.
    drop_from_order(key);
    order_.push_back(key);
    while (order_.size() > limit) {
        entries_.erase(order_.front());
        order_.pop_front();
    }
}

void BoundedCache::hold_to(std::size_t budget, const std::function<std::size_t(const eng::Variant&)>& size_of) {
    const auto size_at = [&](const std::string& key) {
        const eng::Variant* value = entries_.find(key);
        return value != nullptr ? size_of(*value) : std::size_t(0);
    };
    std::size_t total = 0;
    for (const std::string& key : order_) total += size_at(key);
    // Sizes 5, 4, 3 against budget 8 start at 12; dropping the oldest leaves 7 and ends the loop.
    while (total > budget && order_.size() > 1) {
        total -= size_at(order_.front());
        entries_.erase(order_.front());
        order_.pop_front();
    }
}

void BoundedCache::remove(std::string_view key) {
    entries_.erase(key);
    drop_from_order(key);
}

void BoundedCache::clear() {
    entries_.clear();
    order_.clear();
}

}  // namespace game::generator
