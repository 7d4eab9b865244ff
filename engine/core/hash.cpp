/*
 * Folds a text byte by byte into a stable number, and reduces that to an index.
 */
#include "engine/core/hash.h"

namespace eng {

std::int64_t stable_hash(std::string_view text) {
    constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325ULL;
    constexpr std::uint64_t kPrime = 0x100000001b3ULL;
    std::uint64_t h = kOffsetBasis;
    for (char c : text) {
        // Without the cast, bytes from 0x80 up would sign-extend where char is signed.
        h ^= static_cast<unsigned char>(c);
        h *= kPrime;
    }
    return static_cast<std::int64_t>(h & 0x7FFFFFFFFFFFFFFFULL);
}

std::int64_t hash_pick(std::string_view text, std::int64_t n) { return n <= 0 ? 0 : stable_hash(text) % n; }

}  // namespace eng
