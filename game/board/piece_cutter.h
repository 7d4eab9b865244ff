// Cuts the pieces out of the prepared picture: the jigsaw cut (cell plus
// pads, shaped by the piece mask) and the plain rectangular cut, both scaled
// bilinearly to the drawn size in one pass over the picture.
#pragma once

#include <memory>
#include <optional>

#include "engine/render/image.h"
#include "game/board/board_geometry.h"
#include "game/board/jigsaw_edge_map.h"
#include "game/board/piece_mask.h"

namespace game::board {

// One cut piece before it becomes a texture.
struct PieceCut {
    eng::Image image;  // RGBA8, draw_size; picture pixels inside the shape, transparent elsewhere
    eng::Vector2i draw_size;
    double pad_draw = 0.0;   // the largest pad, drawn units
    bool has_side_pads = false;  // only the jigsaw cut carries the four pads below
    double pad_left_draw = 0.0, pad_top_draw = 0.0, pad_right_draw = 0.0, pad_bottom_draw = 0.0;
    bool empty() const { return image.is_empty(); }
};

struct CutScratch;

class PieceCutter {
public:
    // The picture is taken as 8-bit RGBA (converted when it is in another layout).
    PieceCutter(const eng::Image& picture, Grid grid, KnobSize knobs);
    ~PieceCutter();
    PieceCutter(PieceCutter&&) noexcept;
    PieceCutter& operator=(PieceCutter&&) noexcept;

    bool has_picture() const { return !picture_.is_empty(); }
    const Grid& grid() const { return grid_; }
    const KnobSize& knobs() const { return knobs_; }

    PieceCutGeometry geometry(int piece_id) const;
    std::shared_ptr<const PieceMask> mask(int piece_id);

    // Empty cuts when there is no picture or the id is outside the grid.
    PieceCut cut_jigsaw(int piece_id, double scale);
    PieceCut cut_rect(int piece_id, double scale);

private:
    bool valid_id(int piece_id) const;
    bool picture_opaque();  // worked out at the first scaled cut
    eng::Image render(int origin_x, int origin_y, const PieceMask& mask, eng::Vector2i draw_size);

    eng::Image picture_;
    std::optional<bool> picture_opaque_;
    Grid grid_;
    KnobSize knobs_;
    JigsawEdgeMap edges_;
    PieceMaskCache masks_;
    std::unique_ptr<CutScratch> scratch_;
};

}  // namespace game::board
