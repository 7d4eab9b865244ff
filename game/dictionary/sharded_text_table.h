// A table of texts to texts cut in shards by hash, held compactly: a shard
// keeps its keys' bytes back to back in one block, a small record per key
// and an open-addressed array of record positions, and the values (the
// typed search's English word keys, each shared by a word's many texts)
// are kept once. Each shard grows, and rehashes, on its own, and the shards
// are freed a few at a time, so a big table never has one frame allocate,
// rehash or free the index of all its entries at once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace game::dictionary {

class ShardedTextTable {
public:
    static constexpr int kShardBits = 7;
    static constexpr std::size_t kShards = std::size_t(1) << kShardBits;
    static constexpr std::size_t kFirstShardSlots = 64;

    // The value of `key`, or nullptr; it stays valid while the table lives.
    const std::string* find(std::string_view key) const;
    // Sets `key` to `value`, replacing what it held.
    void set(std::string_view key, const std::string& value);
    // Sets `key` to `value` unless it holds a value already.
    void add(std::string_view key, const std::string& value);
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Frees whole shards until `count` entries are freed; true once the table is empty.
    bool release(std::size_t count);

private:
    struct Record {
        std::uint32_t text = 0;  // its key's first byte in the shard's block
        std::uint32_t size = 0;
        std::uint32_t value = 0;  // in values_
    };
    struct Shard {
        std::string texts;
        std::vector<Record> records;
        std::vector<std::uint32_t> slots;  // a record's position + 1; 0 is free
    };
    static std::size_t hash_of(std::string_view key);
    static std::size_t shard_of(std::size_t hash);
    static std::string_view text_of(const Shard& shard, const Record& record);
    // The slot that holds `key`, or the free slot where it would go.
    static std::size_t slot_of(const Shard& shard, std::string_view key, std::size_t hash);
    static void grow(Shard& shard);
    void put(std::string_view key, const std::string& value, bool replace);
    std::uint32_t value_index(const std::string& value);

    std::array<Shard, kShards> shards_;
    std::deque<std::string> values_;
    std::size_t size_ = 0;
    std::size_t next_released_ = 0;  // the shards before it are freed
};

}  // namespace game::dictionary
