// Engine-internal: a string-keyed cache that keeps its entries in order of
// use, most recent first, so a caller bounding it (by count or by bytes) drops
// the least recently used ones.
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace eng::render_internal {

template <class Value>
class RecentlyUsedCache {
public:
    // The value held for `key`, which becomes the most recent; nullptr when none is.
    const Value* find(const std::string& key) {
        auto it = entries_.find(key);
        if (it == entries_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second.place);
        return &it->second.value;
    }

    // Adds the value of a key not held yet, as the most recent.
    void insert(std::string key, Value value) {
        order_.push_front(key);
        entries_.emplace(std::move(key), Entry{std::move(value), order_.begin()});
    }

    // The least recently used value; only while the cache is not empty.
    const Value& oldest() const { return entries_.find(order_.back())->second.value; }
    void drop_oldest() {
        entries_.erase(order_.back());
        order_.pop_back();
    }

    std::size_t size() const { return entries_.size(); }
    void clear() {
        entries_.clear();
        order_.clear();
    }

private:
    using Order = std::list<std::string>;
    struct Entry {
        Value value;
        typename Order::iterator place;
    };
    Order order_;  // most recent first
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace eng::render_internal
