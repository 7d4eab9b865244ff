// A cache bounded by the order of storing: each store puts its key at the
// newest end, and past the limit the key stored longest ago goes, however
// often it was read since.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/variant.h"

namespace game::generator {

class BoundedCache {
public:
    bool has(std::string_view key) const { return entries_.has(key); }
    const eng::Variant* find(std::string_view key) const { return entries_.find(key); }
    std::size_t size() const { return entries_.size(); }
    const std::deque<std::string>& order() const { return order_; }

    // Stores under a non-blank key, then evicts the oldest keys past `limit`.
    void store(const std::string& key, eng::Variant value, std::size_t limit);
    // Drops the oldest entries until the sizes `size_of` gives add up to at
    // most `budget`; the newest entry stays whatever its size.
    void hold_to(std::size_t budget, const std::function<std::size_t(const eng::Variant&)>& size_of);
    void remove(std::string_view key);
    void clear();

private:
    void drop_from_order(std::string_view key);

    eng::Dictionary entries_;
    std::deque<std::string> order_;
};

}  // namespace game::generator
