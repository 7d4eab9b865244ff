// The shape of one jigsaw piece at source resolution: its cell plus pads,
// with a circular knob or blank at the middle of every inner edge. The disc
// sits half its radius beyond the edge, so a knob has the undercut that holds
// real jigsaw pieces together. Neighbours cut the same disc with opposite
// signs and complementary antialiased edges, so the masks of all pieces add
// up to exactly one over the puzzle area.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/math_types.h"
#include "game/board/board_geometry.h"
#include "game/board/jigsaw_edge_map.h"

namespace game::board {

// x taken to the nearest whole number, halves away from zero.
inline int nearest(double x) { return int(eng::round_half_away(x)); }

// Where one piece's image lies in the picture.
struct PieceCutGeometry {
    int cell_w = 1, cell_h = 1;
    int col = 0, row = 0;
    int pad_left = 0, pad_top = 0, pad_right = 0, pad_bottom = 0;
    int radius = 1;          // knob radius actually cut
    double head_offset = 0;  // how far beyond the edge the knob's disc is centred
    int width = 0, height = 0;  // piece image: cell plus pads
    eng::Vector2i source_origin;  // top-left of the piece image in the picture
    EdgeSigns signs;
};

// Cells are whole source pixels (the picture's size divided by the grid, cut
// down); the first column and the first row have no pad on their outer side.
// The knob radius is kept small enough that no two knobs of a cell meet, no
// knob reaches a diagonal neighbour and none meets a rounded corner; that
// only binds for tiny cells, and it is the same for every cell of a grid.
PieceCutGeometry piece_cut_geometry(eng::Vector2i picture_size, Grid grid, KnobSize knobs,
                                    const JigsawEdgeMap& edges, int piece_id);

// A stretch [x0, x1) of one mask row that is either solid or partly covered.
struct MaskRun {
    int x0 = 0;
    int x1 = 0;
    bool solid = false;
};

// Alpha 0..255 per pixel of a piece image, row by row, with the rows also
// given as runs of solid and partly covered pixels (transparent gaps left out).
struct PieceMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
    std::vector<MaskRun> runs;
    std::vector<int> row_first_run;  // height + 1 entries; row y owns runs [row_first_run[y], row_first_run[y + 1])

    std::uint8_t at(int x, int y) const { return alpha[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    const MaskRun* row_begin(int y) const { return runs.data() + row_first_run[std::size_t(y)]; }
    const MaskRun* row_end(int y) const { return runs.data() + row_first_run[std::size_t(y) + 1]; }
};

PieceMask build_piece_mask(const PieceCutGeometry& geometry);

// Masks by shape: pieces of one picture share a few dozen shapes at most.
class PieceMaskCache {
public:
    std::shared_ptr<const PieceMask> mask_for(const PieceCutGeometry& geometry);
    // The mask kept for the shape, or null.
    std::shared_ptr<const PieceMask> find(const PieceCutGeometry& geometry) const;
    // Keeps a mask made elsewhere for the shape, unless one is kept already;
    // returns the one kept.
    std::shared_ptr<const PieceMask> keep(const PieceCutGeometry& geometry, std::shared_ptr<const PieceMask> mask);
    std::size_t size() const { return masks_.size(); }

private:
    using Key = std::tuple<int, int, int, int, int, int, int, int, int, int, int>;
    static Key key_of(const PieceCutGeometry& g);
    std::map<Key, std::shared_ptr<const PieceMask>> masks_;
};

}  // namespace game::board
