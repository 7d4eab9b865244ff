// A table of texts to texts cut in shards by hash. Each shard grows, and
// rehashes, on its own, and a shard's entries are freed a few at a time, so
// a big table never has one frame allocate, rehash or free a bucket array
// for all its entries at once. The shards start at sizes spread over one
// doubling, so as they fill alike they rehash one after another rather
// than all in the same frame.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <unordered_map>

namespace game::dictionary {

class ShardedTextTable {
public:
    static constexpr int kShardBits = 7;
    static constexpr std::size_t kShards = std::size_t(1) << kShardBits;
    static constexpr std::size_t kFirstShardSize = 32;

    const std::string* find(const std::string& key) const;
    // Sets `key` to `value`, replacing what it held.
    void set(std::string key, const std::string& value);
    // Sets `key` to `value` unless it holds a value already.
    void add(std::string key, const std::string& value);
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Frees up to `count` entries; true once the table is empty.
    bool release(std::size_t count);

private:
    using Shard = std::unordered_map<std::string, std::string>;
    static std::size_t shard_of(const std::string& key);
    Shard& shard_for(const std::string& key);

    std::array<Shard, kShards> shards_;
    std::size_t size_ = 0;
    std::size_t next_released_ = 0;  // the shards before it are emptied
};

}  // namespace game::dictionary
