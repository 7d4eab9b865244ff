// The frames of a short reward clip: a bird flies over a rainbow that rises
// into a soft sky while confetti falls, stars twinkle and coins pop up.
// Frames are numbered PNG files for the video encoder.
#pragma once

#include <string>

#include "engine/core/variant.h"
#include "tools/content/compose/art_cache.h"

namespace content {

// Writes frame_0001.png ... into frames_dir; returns the number written (0 on failure).
int render_reward_clip(const eng::Dictionary& recipe, ArtCache& art, const std::string& frames_dir);

}  // namespace content
