#include "game/board/piece_mask.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace game::board {

namespace {

int corner_trim_size(int radius, int width, int height) {
    return std::clamp(std::max(6, nearest(0.55 * radius)), 1, std::max(1, std::min(width, height)));
}

double knob_head_offset(int radius, int pad) { return std::max(0.0, std::min(0.5 * radius, pad - radius - 1.5)); }

// Whether knobs of this radius keep clear of each other, of the diagonal
// neighbours and of the rounded bottom corners, with a margin for the
// antialiased rim.
bool knobs_fit(int radius, int cell_w, int cell_h, int pad) {
    const double r = radius;
    const double d = knob_head_offset(radius, pad);
    const double half_w = cell_w / 2.0, half_h = cell_h / 2.0;
    if (r + 2.0 > std::min(half_w, half_h)) return false;
    if (2.0 * (d + r) + 3.0 > std::min(cell_w, cell_h)) return false;
    if (std::hypot(half_w - d, half_h - d) < 2.0 * r + 3.0) return false;
    const int q = corner_trim_size(radius, cell_w + 2 * pad, cell_h + 2 * pad);
    const bool below_corners = d + r + 2.0 <= pad - q;
    const bool beside_corners = half_w - r - 2.0 >= q;
    return below_corners || beside_corners;
}

// One inner edge in picture coordinates (pixel centres), the same for both
// pieces that share it.
struct EdgeFeature {
    bool vertical = true;  // a left or right edge
    double line = 0;       // the edge between the two cells
    double middle = 0;     // middle of the edge along it
    double direction = 1;  // +1: the knob points to larger x (or y)
};

// The knob's disc on one row of the piece image: the row passes the disc's
// centre at `across`, and the centre lies at picture column `centre_x`.
// Pixels within half a pixel inside the rim are solid, those beyond half a
// pixel outside it are empty, the rim in between is partial. Both pieces that
// share the edge run exactly this arithmetic on the same picture
// coordinates, so their alphas add up to 255.
void apply_disc_row(std::uint8_t* row, int width, int origin_x, double centre_x, double across, int radius,
                    bool owns_knob) {
    const double inner = radius - 0.5, outer = radius + 0.5;
    const double inner2 = inner * inner, outer2 = outer * outer;
    const double across2 = across * across;
    if (across2 >= outer2) return;
    const double reach = std::sqrt(outer2 - across2);
    const int x0 = std::max(0, int(std::floor(centre_x - reach)) - origin_x);
    const int x1 = std::min(width - 1, int(std::ceil(centre_x + reach)) - origin_x);
    // The solid chord is filled at once; only the rim is worked out pixel by pixel.
    int solid0 = x1 + 1, solid1 = x1;
    if (across2 < inner2) {
        const double solid_reach = std::sqrt(inner2 - across2);
        solid0 = std::max(x0, int(std::ceil(centre_x - solid_reach)) - origin_x + 1);
        solid1 = std::min(x1, int(std::floor(centre_x + solid_reach)) - origin_x - 1);
        if (solid1 < solid0) solid0 = x1 + 1, solid1 = x1;
    }
    auto rim = [&](int x) {
        const double along = double(x + origin_x) - centre_x;
        const double d2 = along * along + across2;
        if (d2 >= outer2) return;
        const std::uint8_t cover =
            d2 <= inner2 ? 255 : std::uint8_t(eng::round_half_away((outer - std::sqrt(d2)) * 255.0));
        if (cover == 0) return;
        row[x] = owns_knob ? std::max(row[x], cover) : std::min<std::uint8_t>(row[x], std::uint8_t(255 - cover));
    };
    for (int x = x0; x < std::min(solid0, x1 + 1); ++x) rim(x);
    if (solid0 <= solid1) std::memset(row + solid0, owns_knob ? 255 : 0, std::size_t(solid1 - solid0 + 1));
    for (int x = std::max(solid1 + 1, solid0 <= solid1 ? solid1 + 1 : x1 + 1); x <= x1; ++x) rim(x);
}

// The piece owning the knob adds the disc; its neighbour takes it away.
void apply_edge(PieceMask& mask, const PieceCutGeometry& g, const EdgeFeature& e, bool owns_knob) {
    const double r = g.radius;
    const double centre_u = e.line + e.direction * g.head_offset;  // the disc's centre across the edge
    const double cx = e.vertical ? centre_u : e.middle;
    const double cy = e.vertical ? e.middle : centre_u;
    const int ox = int(g.source_origin.x), oy = int(g.source_origin.y);
    const int y0 = std::max(0, int(std::floor(cy - r - 1.0)) - oy);
    const int y1 = std::min(mask.height - 1, int(std::ceil(cy + r + 1.0)) - oy);
    for (int y = y0; y <= y1; ++y) {
        std::uint8_t* row = mask.alpha.data() + std::size_t(y) * std::size_t(mask.width);
        apply_disc_row(row, mask.width, ox, cx, double(y + oy) - cy, g.radius, owns_knob);
    }
}

// The image's two bottom corners are rounded away; they lie in the bottom pad.
void round_bottom_corners(PieceMask& mask, int radius) {
    const int w = mask.width, h = mask.height;
    if (w <= 1 || h <= 1) return;
    const int q = corner_trim_size(radius, w, h);
    const long long q2 = (long long)q * q;
    for (int y = std::max(0, h - q); y < h; ++y) {
        std::uint8_t* row = mask.alpha.data() + std::size_t(y) * std::size_t(w);
        const long long dy = y - (h - q);
        for (int x = 0; x < std::min(q, w); ++x) {
            if ((long long)(q - x) * (q - x) + dy * dy >= q2) row[x] = 0;
        }
        for (int x = std::max(0, w - q); x < w; ++x) {
            if ((long long)(x - (w - q)) * (x - (w - q)) + dy * dy >= q2) row[x] = 0;
        }
    }
}

// Eight mask bytes at once: all transparent, all solid, or mixed.
enum class Octet { transparent, solid, mixed };
Octet octet_at(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    if (v == 0) return Octet::transparent;
    if (v == ~0ull) return Octet::solid;
    return Octet::mixed;
}

void collect_runs(PieceMask& mask) {
    mask.runs.clear();
    mask.row_first_run.assign(std::size_t(mask.height) + 1, 0);
    const int w = mask.width;
    for (int y = 0; y < mask.height; ++y) {
        mask.row_first_run[std::size_t(y)] = int(mask.runs.size());
        const std::uint8_t* row = mask.alpha.data() + std::size_t(y) * std::size_t(w);
        int x = 0;
        while (x < w) {
            if (x + 8 <= w && octet_at(row + x) == Octet::transparent) {
                x += 8;
                continue;
            }
            if (row[x] == 0) {
                ++x;
                continue;
            }
            const bool solid = row[x] == 255;
            const int start = x;
            if (solid) {
                while (x + 8 <= w && octet_at(row + x) == Octet::solid) x += 8;
            }
            while (x < w && row[x] != 0 && (row[x] == 255) == solid) ++x;
            mask.runs.push_back({start, x, solid});
        }
    }
    mask.row_first_run[std::size_t(mask.height)] = int(mask.runs.size());
}

}  // namespace

PieceCutGeometry piece_cut_geometry(eng::Vector2i picture_size, Grid grid, KnobSize knobs,
                                    const JigsawEdgeMap& edges, int piece_id) {
    PieceCutGeometry g;
    const int cols = std::max(1, grid.cols);
    const int rows = std::max(1, grid.rows);
    g.cell_w = std::max(1, int(picture_size.x / cols));
    g.cell_h = std::max(1, int(picture_size.y / rows));
    g.row = piece_id / cols;
    g.col = piece_id % cols;
    const int pad = std::max(0, knobs.pad_src);
    g.pad_left = g.col == 0 ? 0 : pad;
    g.pad_top = g.row == 0 ? 0 : pad;
    g.pad_right = pad;
    g.pad_bottom = pad;
    g.radius = std::max(1, knobs.radius_src);
    while (g.radius > 1 && !knobs_fit(g.radius, g.cell_w, g.cell_h, pad)) --g.radius;
    g.head_offset = knob_head_offset(g.radius, pad);
    g.width = g.cell_w + g.pad_left + g.pad_right;
    g.height = g.cell_h + g.pad_top + g.pad_bottom;
    g.source_origin = {std::int64_t(g.col) * g.cell_w - g.pad_left, std::int64_t(g.row) * g.cell_h - g.pad_top};
    g.signs = edges.signs_of(piece_id);
    return g;
}

PieceMask build_piece_mask(const PieceCutGeometry& g) {
    PieceMask mask;
    mask.width = g.width;
    mask.height = g.height;
    mask.alpha.assign(std::size_t(g.width) * std::size_t(g.height), 0);
    const int x_end = std::min(g.width, g.pad_left + g.cell_w);
    const int y_end = std::min(g.height, g.pad_top + g.cell_h);
    for (int y = g.pad_top; y < y_end; ++y) {
        std::memset(mask.alpha.data() + std::size_t(y) * std::size_t(g.width) + std::size_t(g.pad_left), 255,
                    std::size_t(x_end - g.pad_left));
    }
    // Cell bounds and middles in picture pixel-centre coordinates.
    const double left = double(g.col) * g.cell_w - 0.5, right = left + g.cell_w;
    const double top = double(g.row) * g.cell_h - 0.5, bottom = top + g.cell_h;
    const double mid_x = left + g.cell_w / 2.0, mid_y = top + g.cell_h / 2.0;
    struct Side { int sign; EdgeFeature edge; double outward; };
    const Side sides[] = {
        {g.signs.left, {true, left, mid_y, 0}, -1},
        {g.signs.right, {true, right, mid_y, 0}, +1},
        {g.signs.top, {false, top, mid_x, 0}, -1},
        {g.signs.bottom, {false, bottom, mid_x, 0}, +1},
    };
    for (Side side : sides) {
        if (side.sign == 0) continue;
        // A knob points out of this piece; a blank is the neighbour's knob pointing in.
        side.edge.direction = side.sign > 0 ? side.outward : -side.outward;
        apply_edge(mask, g, side.edge, side.sign > 0);
    }
    round_bottom_corners(mask, g.radius);
    collect_runs(mask);
    return mask;
}

PieceMaskCache::Key PieceMaskCache::key_of(const PieceCutGeometry& g) {
    return {g.cell_w, g.cell_h,     g.pad_left,  g.pad_top,     g.pad_right,   g.pad_bottom,
            g.radius, g.signs.left, g.signs.top, g.signs.right, g.signs.bottom};
}

std::shared_ptr<const PieceMask> PieceMaskCache::find(const PieceCutGeometry& g) const {
    const auto found = masks_.find(key_of(g));
    return found != masks_.end() ? found->second : nullptr;
}

std::shared_ptr<const PieceMask> PieceMaskCache::keep(const PieceCutGeometry& g, std::shared_ptr<const PieceMask> mask) {
    return masks_.try_emplace(key_of(g), std::move(mask)).first->second;
}

std::shared_ptr<const PieceMask> PieceMaskCache::mask_for(const PieceCutGeometry& g) {
    if (auto kept = find(g)) return kept;
    return keep(g, std::make_shared<const PieceMask>(build_piece_mask(g)));
}

}  // namespace game::board
