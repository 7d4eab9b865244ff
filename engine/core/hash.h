// The game's stable string hash. Lesson, picture, template and crop choices
// are made with it, so its values are fixed forever: the same text gives the
// same number on every run, build and platform. Never change the algorithm.
#pragma once

#include <cstdint>
#include <string_view>

namespace eng {

// 64-bit FNV-1a over the UTF-8 bytes, with the top bit cleared: always in
// 0 .. 2^63 - 1, so taking it modulo n can neither overflow nor go negative.
std::int64_t stable_hash(std::string_view text);

// stable_hash(text) % n, the index of one of n candidates; 0 when n <= 0.
std::int64_t hash_pick(std::string_view text, std::int64_t n);

}  // namespace eng
