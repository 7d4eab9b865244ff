/*
 * Keeps a map from nonce to expiry time and trims it as it grows. remember() forces a cleanup once
 * the map passes its bound, while unforced calls are held to the interval through last_cleanup_.
 */
#include "game/server/replay_cache.h"

#include <algorithm>
#include <vector>

namespace game::server {

// A ttl below 1 counts as 1, so ttl 0 at time 100 expires at 101. Remembering a nonce again
// replaces its expiry.
void ReplayCache::remember(const std::string& nonce, std::int64_t now, std::int64_t ttl, std::size_t max_entries) {
    expiry_[nonce] = now + std::max<std::int64_t>(ttl, 1);
    if (expiry_.size() > std::max(max_entries, kMinEntries)) cleanup(now, max_entries, true);
}

void ReplayCache::cleanup(std::int64_t now, std::size_t max_entries, bool forced) {
    if (!forced && now - last_cleanup_ < kCleanupIntervalSec) return;
    last_cleanup_ = now;
    std::erase_if(expiry_, [&](const auto& entry) { return entry.second <= now; });
    const std::size_t bound = std::max(max_entries, kMinEntries);
    if (expiry_.size() <= bound) return;
    std::vector<std::pair<std::int64_t, std::string>> by_expiry;
    for (const auto& [nonce, expiry] : expiry_) by_expiry.emplace_back(expiry, nonce);
    std::sort(by_expiry.begin(), by_expiry.end());
    // With 35 live entries and a bound of 32, the first 3 go. The early return above keeps this
    // unsigned subtraction from wrapping.
    for (std::size_t i = 0; i < by_expiry.size() - bound; ++i) expiry_.erase(by_expiry[i].second);
}

void ReplayCache::clear(std::int64_t now) {
    expiry_.clear();
    last_cleanup_ = now;
}

}  // namespace game::server
