// The legacy grid jigsaw's geometry and rules, apart from any node: the grid
// by player group, cells and targets centred in the frame, the scatter of
// pieces and the snap decision on a drop.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/core/random.h"

namespace game::legacy {

inline constexpr int kPuzzleColsKid = 5;
inline constexpr int kPuzzleRowsKid = 4;
inline constexpr int kPuzzleColsAdult = 5;
inline constexpr int kPuzzleRowsAdult = 5;
inline constexpr double kSnapDistTarget = 34.0;
inline constexpr double kSnapDistNeighbor = 28.0;

struct GridLayout {
    int cols = 0;
    int rows = 0;
    eng::Vector2 cell;        // in the picture
    double scale = 1.0;       // never above 1
    eng::Vector2 drawn_cell;  // on screen
    eng::Vector2 origin;      // of the grid inside the frame
    std::vector<eng::Vector2> targets;  // by cell number, relative to the frame

    int piece_count() const { return cols * rows; }
    // The picture region of a cell: column k mod cols, row k div cols.
    eng::Rect2 source_region(int cell_number) const;
};

GridLayout grid_layout_for(eng::Vector2 picture_size, eng::Vector2 frame_size, bool kid);

// Cell numbers in a uniformly shuffled order, each with a spawn point in
// [60, viewport width - 180] x [110, viewport height - 180].
struct ScatteredPiece {
    int cell_number;
    eng::Vector2 position;
};
std::vector<ScatteredPiece> scatter_pieces(int piece_count, eng::Vector2 viewport_size, eng::Rng& rng);

// A locked piece the dropped one may join: its home in the frame and where it is now.
struct LockedNeighbour {
    eng::Vector2 home;
    eng::Vector2 position;
};

enum class SnapResult { OnTarget, ByNeighbour, WrongDrop };
// Screen positions of top-left corners; a distance of exactly the limit snaps.
SnapResult decide_snap(eng::Vector2 position, eng::Vector2 home, eng::Vector2 frame_position,
                       const std::vector<LockedNeighbour>& locked);

}  // namespace game::legacy
