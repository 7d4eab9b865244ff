/*
 * Works out the grid for a picture in a frame, spreads the pieces over the viewport and judges a
 * drop. Cell numbers run row by row from the top left and tie the parts together: one number picks
 * the picture region, the target and the scattered piece. The functions keep no state of their
 * own; only the random generator passed to the scatter changes.
 */
#include "game/legacy/grid_jigsaw_layout.h"

#include <algorithm>
#include <numeric>

namespace game::legacy {

eng::Rect2 GridLayout::source_region(int cell_number) const {
    // With 5 columns, cell 7 lies in column 2, row 1. The number is not checked against
    // piece_count().
    const int column = cell_number % cols;
    const int row = cell_number / cols;
    return eng::Rect2(column * cell.x, row * cell.y, cell.x, cell.y);
}

GridLayout grid_layout_for(eng::Vector2 picture_size, eng::Vector2 frame_size, bool kid) {
    GridLayout layout;
    layout.cols = kid ? kPuzzleColsKid : kPuzzleColsAdult;
    layout.rows = kid ? kPuzzleRowsKid : kPuzzleRowsAdult;
    layout.cell = eng::Vector2(picture_size.x / layout.cols, picture_size.y / layout.rows);
    // An empty picture keeps scale 1, which avoids a division by zero. For a kid's 1000x800
    // picture in a 500x600 frame the scale is min(0.5, 0.75, 1) = 0.5, so 200x200 cells are drawn
    // at 100x100 and the grid starts at (0, 100).
    if (picture_size.x > 0 && picture_size.y > 0) {
        layout.scale = std::min({frame_size.x / picture_size.x, frame_size.y / picture_size.y, 1.0});
    }
    layout.drawn_cell = eng::Vector2(layout.cell.x * layout.scale, layout.cell.y * layout.scale);
    layout.origin = eng::Vector2((frame_size.x - layout.drawn_cell.x * layout.cols) / 2.0,
                                 (frame_size.y - layout.drawn_cell.y * layout.rows) / 2.0);
    for (int k = 0; k < layout.piece_count(); ++k) {
        // Pushed in ascending k, so the index in targets is the cell number.
        layout.targets.push_back(layout.origin + eng::Vector2((k % layout.cols) * layout.drawn_cell.x,
                                                              (k / layout.cols) * layout.drawn_cell.y));
    }
    return layout;
}

std::vector<ScatteredPiece> scatter_pieces(int piece_count, eng::Vector2 viewport_size, eng::Rng& rng) {
    // A negative count becomes zero here; cast directly to an unsigned size it would ask for a
    // huge vector.
    std::vector<int> order(std::size_t(std::max(0, piece_count)));
    std::iota(order.begin(), order.end(), 0);
    rng.shuffle(order);
    std::vector<ScatteredPiece> pieces;
    for (int cell_number : order) {
        // x is drawn before y, and both after the shuffle. Changing that order changes the layout
        // a given generator state produces.
        const double x = rng.randf_range(60.0, viewport_size.x - 180.0);
        const double y = rng.randf_range(110.0, viewport_size.y - 180.0);
        pieces.push_back({cell_number, eng::Vector2(x, y)});
    }
    return pieces;
}

SnapResult decide_snap(eng::Vector2 position, eng::Vector2 home, eng::Vector2 frame_position,
                       const std::vector<LockedNeighbour>& locked) {
    // home is relative to the frame, so the frame's position is added before comparing with a
    // screen position. This test comes first, so a piece near both its target and a neighbour
    // counts as OnTarget.
    if (position.distance_to(frame_position + home) <= kSnapDistTarget) return SnapResult::OnTarget;
    for (const LockedNeighbour& other : locked) {
        // Offsets between pieces are compared, so the frame's position plays no part. If the homes
        // are (100, 0) apart and the pieces (120, 10), the error is about 22.4 and the piece
        // snaps.
        const eng::Vector2 expected = home - other.home;
        const eng::Vector2 actual = position - other.position;
        if (actual.distance_to(expected) <= kSnapDistNeighbor) return SnapResult::ByNeighbour;
    }
    return SnapResult::WrongDrop;
}

}  // namespace game::legacy
