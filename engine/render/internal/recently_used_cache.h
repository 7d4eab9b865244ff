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

    // Adds the value of a key not held yet, as the most recent; `bytes` is
    // what it holds, for a cache bounded by bytes.
    void insert(std::string key, Value value, std::size_t bytes = 0) {
        order_.push_front(key);
        bytes_ += bytes;
        entries_.emplace(std::move(key), Entry{std::move(value), order_.begin(), bytes});
    }
    // Drops the least recently used values, never the most recent one,
    // while those held take more than `budget` bytes.
    void trim_to_bytes(std::size_t budget) {
        while (bytes_ > budget && entries_.size() > 1) drop_oldest();
    }
    std::size_t bytes() const { return bytes_; }

    // The least recently used value; only while the cache is not empty.
    const Value& oldest() const { return entries_.find(order_.back())->second.value; }
    void drop_oldest() {
        const auto oldest = entries_.find(order_.back());
        bytes_ -= oldest->second.bytes;
        entries_.erase(oldest);
        order_.pop_back();
    }

    std::size_t size() const { return entries_.size(); }
    void clear() {
        entries_.clear();
        order_.clear();
        bytes_ = 0;
    }

private:
    using Order = std::list<std::string>;
    struct Entry {
        Value value;
        typename Order::iterator place;
        std::size_t bytes;
    };
    Order order_;  // most recent first
    std::unordered_map<std::string, Entry> entries_;
    std::size_t bytes_ = 0;
};

}  // namespace eng::render_internal
