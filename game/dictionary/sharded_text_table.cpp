/*
 * Maps texts to values by open addressing inside separate shards, each with its own slots, records
 * and joined key text, while the values are shared by the whole table. A slot holds a record's
 * number plus one, so 0 means free; a record holds the place of its key in the joined text and the
 * index of its value. set and add both go through put, which grows only the shard it writes to,
 * and release takes the table apart shard by shard.
 */
#include "game/dictionary/sharded_text_table.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace game::dictionary {

std::size_t ShardedTextTable::hash_of(std::string_view key) { return std::hash<std::string_view>{}(key); }

std::string_view ShardedTextTable::text_of(const Shard& shard, const Record& record) {
    return std::string_view(shard.texts).substr(record.text, record.size);
}

// The hash's top bits pick the shard, its low bits the slot.
std::size_t ShardedTextTable::shard_of(std::size_t hash) {
    return hash >> (std::numeric_limits<std::size_t>::digits - kShardBits);
}

std::size_t ShardedTextTable::slot_of(const Shard& shard, std::string_view key, std::size_t hash) {
    // The mask needs a slot count that is a power of two, and the probe needs a free slot to end
    // on a miss.
    const std::size_t mask = shard.slots.size() - 1;
    std::size_t i = hash & mask;
    while (shard.slots[i] != 0 && text_of(shard, shard.records[shard.slots[i] - 1]) != key) i = (i + 1) & mask;
    return i;
}

// At most half the slots in use, so a miss ends after a short probe.
void ShardedTextTable::grow(Shard& shard) {
    shard.slots.assign(shard.slots.empty() ? kFirstShardSlots : shard.slots.size() * 2, 0);
    for (std::size_t r = 0; r < shard.records.size(); ++r) {
        const std::string_view text = text_of(shard, shard.records[r]);
        shard.slots[slot_of(shard, text, hash_of(text))] = std::uint32_t(r + 1);
    }
}

// A word's texts come one after another with the same word: it is kept once.
std::uint32_t ShardedTextTable::value_index(const std::string& value) {
    if (values_.empty() || values_.back() != value) values_.push_back(value);
    return std::uint32_t(values_.size() - 1);
}

const std::string* ShardedTextTable::find(std::string_view key) const {
    const std::size_t hash = hash_of(key);
    const Shard& shard = shards_[shard_of(hash)];
    if (shard.slots.empty()) return nullptr;
    const std::uint32_t slot = shard.slots[slot_of(shard, key, hash)];
    return slot == 0 ? nullptr : &values_[shard.records[slot - 1].value];
}

void ShardedTextTable::put(std::string_view key, const std::string& value, bool replace) {
    const std::size_t hash = hash_of(key);
    Shard& shard = shards_[shard_of(hash)];
    // Growing comes before the probe, which needs slots to exist. With 8 slots the fourth record
    // still fits, as 4 * 2 = 8, and the fifth doubles them to 16.
    if ((shard.records.size() + 1) * 2 > shard.slots.size()) grow(shard);
    const std::size_t slot = slot_of(shard, key, hash);
    if (shard.slots[slot] != 0) {
        if (replace) shard.records[shard.slots[slot] - 1].value = value_index(value);
        return;
    }
    shard.records.push_back({std::uint32_t(shard.texts.size()), std::uint32_t(key.size()), value_index(value)});
    shard.texts.append(key);
    shard.slots[slot] = std::uint32_t(shard.records.size());
    ++size_;
}

void ShardedTextTable::set(std::string_view key, const std::string& value) { put(key, value, true); }

void ShardedTextTable::add(std::string_view key, const std::string& value) { put(key, value, false); }

bool ShardedTextTable::release(std::size_t count) {
    while (count > 0 && next_released_ < kShards) {
        Shard& shard = shards_[next_released_++];
        const std::size_t freed = shard.records.size();
        shard = Shard();
        size_ -= freed;
        // A shard is freed whole, so a call can free more than it was asked to: with 512 asked and
        // shards of 300, two go, and min stops count from wrapping below zero.
        count -= std::min(count, freed);
    }
    if (size_ == 0) values_ = {};
    return size_ == 0;
}

}  // namespace game::dictionary
