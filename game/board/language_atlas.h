// The language route's letter-card atlas: one picture of 6 x 4 equal cells,
// one card per frame, counted row by row from 1. The board could cut the
// card of a puzzle's frame out of such a picture, but it does not: the split
// is switched off and the board always uses its picture whole.
#pragma once

#include <string_view>

#include "engine/core/math_types.h"
#include "engine/core/variant.h"
#include "engine/render/image.h"

namespace game::board {

inline constexpr int kAtlasColumns = 6;
inline constexpr int kAtlasRows = 4;

// Whether the board cuts a single card out of an atlas picture: never.
constexpr bool should_split_language_atlas() { return false; }

// The payload's frame, 1 to 20, from its frame keys, its prompt ("... frame 7 ...")
// or its puzzle id; -1 when it names none.
int read_language_frame_number(const eng::Dictionary& payload);

// A packaged letter picture, or a packaged picture of the opening set, in PNG.
bool is_language_atlas_path(std::string_view path);

// The cell of a frame; the last column and the last row reach to the picture's edge.
eng::Rect2i language_atlas_cell(eng::Vector2i picture_size, int frame);

// The frame's cell on a white canvas, scaled back to the picture's full size.
eng::Image language_atlas_card(const eng::Image& atlas, int frame);

}  // namespace game::board
