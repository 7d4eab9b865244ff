// Two further mask routines beside the piece mask the cut uses: the mask of
// a piece with one pad on all four sides, drawn with whole-pixel discs, and
// the application of a mask to an image. Nothing in the game cuts with them.
#pragma once

#include "engine/render/image.h"
#include "game/board/jigsaw_edge_map.h"

namespace game::board {

// The cell at (pad, pad), a knob or blank disc of `radius` on every inner
// edge (the top edge only below the first row), then the corners trimmed:
// all four below the first row, the two bottom ones in the first row.
// Opaque white where the piece is, transparent elsewhere.
eng::Image build_uniform_pad_piece_mask(const JigsawEdgeMap& edges, int piece_id, int cell_w, int cell_h, int pad,
                                        int radius, int width, int height);

// Every pixel of `image` whose mask pixel has no alpha becomes transparent.
void apply_alpha_mask(eng::Image& image, const eng::Image& mask);

}  // namespace game::board
