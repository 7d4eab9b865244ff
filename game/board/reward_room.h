// Where the board's rewards may show on the live screen: the band between
// the HUD and the bottom buttons (the bursts are drawn only inside it, so
// none lies over a button), and what the words, banners, panels and $ cards
// keep off: the finished picture, the sentence card, the preview and the
// screen's own controls. Pure computation.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math_types.h"

namespace game::board {

struct RewardRoom {
    eng::Rect2 band;                    // window coordinates
    std::vector<eng::Rect2> keep_out;   // picture, sentence card, preview, controls
};

// The free box of `size` inside `within` nearest to `centre` (its middle),
// `gap` apart from every `taken` box; nothing when none is free.
std::optional<eng::Rect2> free_box(const eng::Rect2& within, const std::vector<eng::Rect2>& taken, eng::Vector2 size,
                                   eng::Vector2 centre, double gap);

}  // namespace game::board
