#include "game/dictionary/sharded_text_table.h"

#include <functional>
#include <limits>

namespace game::dictionary {

// The hash's top bits: the shards' own buckets take it modulo their size.
std::size_t ShardedTextTable::shard_of(const std::string& key) {
    return std::hash<std::string>{}(key) >> (std::numeric_limits<std::size_t>::digits - kShardBits);
}

ShardedTextTable::Shard& ShardedTextTable::shard_for(const std::string& key) {
    const std::size_t index = shard_of(key);
    Shard& shard = shards_[index];
    if (shard.empty()) shard.reserve(kFirstShardSize + kFirstShardSize * index / kShards);
    return shard;
}

const std::string* ShardedTextTable::find(const std::string& key) const {
    const Shard& shard = shards_[shard_of(key)];
    const auto it = shard.find(key);
    return it == shard.end() ? nullptr : &it->second;
}

void ShardedTextTable::set(std::string key, const std::string& value) {
    Shard& shard = shard_for(key);
    if (shard.insert_or_assign(std::move(key), value).second) ++size_;
}

void ShardedTextTable::add(std::string key, const std::string& value) {
    Shard& shard = shard_for(key);
    if (shard.try_emplace(std::move(key), value).second) ++size_;
}

bool ShardedTextTable::release(std::size_t count) {
    while (count > 0 && next_released_ < kShards) {
        Shard& shard = shards_[next_released_];
        for (auto it = shard.begin(); count > 0 && it != shard.end(); --count, --size_) it = shard.erase(it);
        if (!shard.empty()) break;
        shard = Shard();  // its bucket array too
        ++next_released_;
    }
    return size_ == 0;
}

}  // namespace game::dictionary
