// Nonces of accepted signed messages, each remembered until its expiry, so a
// message cannot be accepted twice. Bounded: expired entries go at most every
// 30 s, and beyond the size bound the earliest expiries go first.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace game::server {

class ReplayCache {
public:
    static constexpr std::int64_t kCleanupIntervalSec = 30;
    static constexpr std::size_t kMinEntries = 32;

    bool contains(const std::string& nonce) const { return expiry_.contains(nonce); }
    // Remembers the nonce until now + ttl; enforces `max_entries` (at least 32).
    void remember(const std::string& nonce, std::int64_t now, std::int64_t ttl, std::size_t max_entries);
    // Drops expired entries; an unforced cleanup runs at most every 30 s.
    void cleanup(std::int64_t now, std::size_t max_entries, bool forced);
    void clear(std::int64_t now);
    std::size_t size() const { return expiry_.size(); }

private:
    std::map<std::string, std::int64_t> expiry_;
    std::int64_t last_cleanup_ = 0;
};

}  // namespace game::server
