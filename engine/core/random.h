// Random numbers. `Rng` is a seeded PCG32 generator written out here, so the
// same seed gives the same sequence on every platform and library (standard
// distributions differ between libraries, so none are used).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/variant.h"

namespace eng {

class Rng {
public:
    explicit Rng(std::uint64_t seed = 0);

    // Restarts the sequence of this seed.
    void set_seed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }
    // The position in the sequence, to save and restore a generator.
    std::uint64_t state() const { return state_; }
    void set_state(std::uint64_t state) { state_ = state; }

    std::uint32_t randi();                                 // 0 .. 2^32 - 1
    std::int64_t randi_range(std::int64_t lo, std::int64_t hi);  // closed; bounds may come in either order
    double randf();                                        // 0.0 .. 1.0, both included
    double randf_range(double lo, double hi);              // closed

    // Fisher-Yates: every order equally likely.
    void shuffle(Array& items);
    template <class T>
    void shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[index_below(i)]);
    }
    // A random element; nil when empty.
    Variant pick(const Array& items);

    // A uniform index in 0 .. n - 1 (0 when n is 0).
    std::size_t index_below(std::size_t n);

private:
    std::uint64_t next64();
    std::uint64_t bounded(std::uint64_t bound);  // 0 .. bound - 1; bound > 0

    std::uint64_t seed_ = 0;
    std::uint64_t state_ = 0;
};

// The process-wide generator, seeded unpredictably at first use. For the
// main thread (like every other game object); seed it only in tests.
Rng& global_rng();

}  // namespace eng
