// Which inner edges carry a knob and which a blank. Drawn from a generator
// seeded with 1337, so every puzzle of one grid has the same pattern.
#pragma once

#include <vector>

#include "game/board/board_geometry.h"

namespace game::board {

// The four edge signs of one cell: +1 knob, -1 blank, 0 straight (outer border).
struct EdgeSigns {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const EdgeSigns&) const = default;
};

class JigsawEdgeMap {
public:
    JigsawEdgeMap() = default;
    explicit JigsawEdgeMap(Grid grid);  // draws the map for the grid

    const Grid& grid() const { return grid_; }
    // One entry per piece id (row * cols + column); 0 in the last column / row.
    const std::vector<int>& right_signs() const { return right_; }
    const std::vector<int>& down_signs() const { return down_; }
    // A blank meets a knob of the same disc: left and top are the neighbours' signs negated.
    EdgeSigns signs_of(int piece_id) const;

    static constexpr std::uint64_t kSeed = 1337;

private:
    Grid grid_{0, 0};
    std::vector<int> right_;
    std::vector<int> down_;
};

}  // namespace game::board
