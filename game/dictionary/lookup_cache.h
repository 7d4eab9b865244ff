// A bounded cache of look-up records: past its capacity the record read or
// stored longest ago goes. Records go in and come out as copies.
#pragma once

#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/variant.h"

namespace game::dictionary {

class LookupCache {
public:
    explicit LookupCache(std::size_t capacity) : capacity_(capacity ? capacity : 1) {}

    std::optional<eng::Dictionary> find(const std::string& key);
    void store(const std::string& key, const eng::Dictionary& record);
    void clear();
    std::size_t size() const { return index_.size(); }
    std::size_t capacity() const { return capacity_; }

private:
    using Entry = std::pair<std::string, eng::Dictionary>;
    std::size_t capacity_;
    std::list<Entry> order_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace game::dictionary
