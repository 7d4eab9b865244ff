/*
 * Pairs a list in order of use with a map from key to list node; splice moves nodes without
 * invalidating the stored iterators.
 */
#include "game/dictionary/lookup_cache.h"

namespace game::dictionary {

std::optional<eng::Dictionary> LookupCache::find(const std::string& key) {
    const auto it = index_.find(key);
    if (it == index_.end()) return std::nullopt;
    order_.splice(order_.begin(), order_, it->second);
    return it->second->second;
}

void LookupCache::store(const std::string& key, const eng::Dictionary& record) {
    if (const auto it = index_.find(key); it != index_.end()) {
        it->second->second = record;
        order_.splice(order_.begin(), order_, it->second);
        return;
    }
    order_.emplace_front(key, record);
    index_.emplace(key, order_.begin());
    while (index_.size() > capacity_) {
        // The index entry goes first, because its key is read from the node that pop_back
        // destroys.
        index_.erase(order_.back().first);
        order_.pop_back();
    }
}

void LookupCache::clear() {
    order_.clear();
    index_.clear();
}

}  // namespace game::dictionary
