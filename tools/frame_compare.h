// Two frames against each other, as a player would see them differ.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/render/image.h"

namespace tools {

// Pixels whose colour differs by more than a smoothed edge's rounding: a
// stale or missing item shows as a patch of thousands; -1 when the sizes differ.
inline int clearly_differing_pixels(const eng::Image& shown, const eng::Image& fresh) {
    if (shown.get_width() != fresh.get_width() || shown.get_height() != fresh.get_height()) return -1;
    const std::vector<std::uint8_t> a = shown.get_data(), b = fresh.get_data();
    int differing = 0;
    for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        int most = 0;
        for (std::size_t c = 0; c < 4; ++c) most = std::max(most, std::abs(int(a[i + c]) - int(b[i + c])));
        differing += most > 64;
    }
    return differing;
}

}  // namespace tools
