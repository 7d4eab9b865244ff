/*
 * Produces a repeatable stream of random numbers from a 64-bit state. Every draw ends in randi,
 * which advances the state once; wider, bounded and real values are built from its output. The
 * number and order of draws are therefore part of the result: an added or skipped call shifts
 * whatever follows for the same seed.
 */
#include "engine/core/random.h"

#include <chrono>
#include <random>

namespace eng {

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;  // odd: one full-period stream
}  // namespace

Rng::Rng(std::uint64_t seed) { set_seed(seed); }

void Rng::set_seed(std::uint64_t seed) {
    seed_ = seed;
    state_ = 0;
    // The first step turns state 0 into kIncrement, the seed is added to that, and the second step
    // mixes it in. Changing this order changes every seeded sequence.
    randi();
    state_ += seed;
    randi();
}

std::uint32_t Rng::randi() {
    std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    // The output comes from the state before the step: its high bits are folded down to 32 bits,
    // then rotated by the amount in the top five bits.
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a left shift of 32, undefined for a 32-bit value, into 0 when `rot` is 0.
    return (xorshifted >> rot) | (xorshifted << ((0u - rot) & 31u));
}

std::uint64_t Rng::next64() {
    // Drawn in its own statement because the operands of | have no fixed evaluation order, and the
    // high half must come first.
    std::uint64_t high = randi();
    return (high << 32) | randi();
}

std::uint64_t Rng::bounded(std::uint64_t bound) {
    // Rejection of the short top slice keeps every value equally likely.
    if (bound <= 0x100000000ULL) {
        auto b = static_cast<std::uint32_t>(bound - 1) + 1u;  // bound 2^32 wraps to 0 here
        if (b == 0) return randi();
        // This is 2^32 mod b, computed in 32 bits. For b = 6 it is 4: draws 0 to 3 are repeated,
        // and the 4294967292 left divide evenly by 6.
        std::uint32_t threshold = (0u - b) % b;
        for (;;) {
            std::uint32_t r = randi();
            if (r >= threshold) return r % b;
        }
    }
    std::uint64_t threshold = (0ULL - bound) % bound;
    for (;;) {
        std::uint64_t r = next64();
        if (r >= threshold) return r % bound;
    }
}

std::int64_t Rng::randi_range(std::int64_t lo, std::int64_t hi) {
    if (lo > hi) std::swap(lo, hi);
    // Unsigned arithmetic wraps instead of overflowing: -3 to 5 gives span 9 and offsets 0 to 8.
    std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
    std::uint64_t offset = span == 0 ? next64() : bounded(span);  // span 0: the whole 64-bit range
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + offset);
}

double Rng::randf() {
    constexpr double kScale = 1.0 / 9007199254740991.0;  // 1 / (2^53 - 1): both ends reachable
    return double(next64() >> 11) * kScale;
}

double Rng::randf_range(double lo, double hi) { return lo + (hi - lo) * randf(); }

// The zero check is needed because bounded divides by its argument; no draw is used up then.
std::size_t Rng::index_below(std::size_t n) { return n == 0 ? 0 : std::size_t(bounded(n)); }

void Rng::shuffle(Array& items) {
    if (items.size() < 2) return;
    shuffle(items.items_mut());
}

Variant Rng::pick(const Array& items) {
    if (items.empty()) return {};
    return items[index_below(items.size())];
}

Rng& global_rng() {
    static Rng rng([] {
        std::uint64_t seed = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
        try {
            std::random_device device;
            // The right side is evaluated in full before the xor, so a throwing device leaves the
            // clock value intact.
            seed ^= (std::uint64_t(device()) << 32) | device();
        } catch (...) {
            // No entropy source: the clock alone still varies between runs.
        }
        return seed;
    }());
    return rng;
}

}  // namespace eng
