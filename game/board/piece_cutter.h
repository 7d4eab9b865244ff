// Cuts the pieces out of the prepared picture: the jigsaw cut (cell plus
// pads, shaped by the piece mask) and the plain rectangular cut. A cut at
// another scale works on the picture scaled once to its drawn size, with the
// knobs scaled alike, so each piece is cut straight at the size it is drawn.
// The masks depend only on the shape, so all cutters share them: a new
// picture at a grid and size cut before finds its shapes made.
#pragma once

#include <memory>
#include <vector>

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

// The picture at one drawn scale and the knobs scaled alike.
struct CutPlane {
    double scale = 1.0;
    eng::Image picture;  // RGBA8; empty when the drawn size is past the image limits
    KnobSize knobs;
};

class PieceCutter {
public:
    // The picture is taken as 8-bit RGBA (converted when it is in another layout).
    PieceCutter(const eng::Image& picture, Grid grid, KnobSize knobs);
    ~PieceCutter();
    PieceCutter(PieceCutter&&) noexcept;
    PieceCutter& operator=(PieceCutter&&) noexcept;

    bool has_picture() const { return !full_.picture.is_empty(); }
    const Grid& grid() const { return grid_; }
    const KnobSize& knobs() const { return knobs_; }

    // Where a piece lies in the picture at its own size, and its shape there.
    PieceCutGeometry geometry(int piece_id) const;
    std::shared_ptr<const PieceMask> mask(int piece_id);
    // One cell of the picture as drawn at `scale`, in whole pixels: cut
    // pieces placed that far apart meet exactly. Scales nothing.
    eng::Vector2i drawn_cell_size(double scale) const;
    // The picture as drawn at `scale`, cut to its whole cells: the pixels the
    // pieces are cut from, where they lie (the remainder past the last cell
    // belongs to no piece). Empty when there is no picture to cut.
    eng::Image drawn_cells_picture(double scale);

    // Empty cuts when there is no picture or the id is outside the grid.
    PieceCut cut_jigsaw(int piece_id, double scale);
    // The jigsaw cuts of several pieces, in the order given, cut side by side.
    std::vector<PieceCut> cut_jigsaw_each(const std::vector<int>& piece_ids, double scale);
    PieceCut cut_rect(int piece_id, double scale);

private:
    bool valid_id(int piece_id) const;
    // The plane a cut at `scale` works on: the picture itself when the drawn
    // size is its own, else the picture scaled once (kept for the next cut).
    CutPlane& plane(double scale);
    PieceCutGeometry geometry_in(const CutPlane& plane, int piece_id) const;
    // One piece cut from a plane made already; safe on several threads at once.
    PieceCut cut_jigsaw_from(const CutPlane& plane, int piece_id) const;

    Grid grid_;
    KnobSize knobs_;
    JigsawEdgeMap edges_;
    CutPlane full_;
    std::unique_ptr<CutPlane> scaled_;
};

}  // namespace game::board
