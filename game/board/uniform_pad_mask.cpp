/*
 * Builds a piece's mask in a plane of alpha bytes and copies it into an RGBA image at the end. The
 * steps overwrite one another, so their order counts: the cell is filled first, the edge discs are
 * added or cut next, and the corners are trimmed last. A second routine clears the pixels of
 * another image where such a mask is empty.
 */
#include "game/board/uniform_pad_mask.h"

#include <algorithm>
#include <vector>

#include "game/board/piece_mask.h"

namespace game::board {

namespace {

// Alpha values row by row. The accessor expects x and y inside the plane, so the loops clip their
// ranges before they call it.
struct AlphaPlane {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;
    std::uint8_t& at(int x, int y) { return alpha[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// Every pixel of the disc, in whole pixels, set to `value`; pixels outside the plane are skipped.
void set_disc(AlphaPlane& plane, int cx, int cy, int r, std::uint8_t value) {
    for (int y = std::max(0, cy - r); y <= std::min(plane.height - 1, cy + r); ++y) {
        for (int x = std::max(0, cx - r); x <= std::min(plane.width - 1, cx + r); ++x) {
            // The rim belongs to the disc, so a radius of 0 still sets the centre pixel.
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) plane.at(x, y) = value;
        }
    }
}

// A knob (+1) adds the disc, a blank (-1) cuts it away, a straight edge (0) changes nothing.
void apply_edge(AlphaPlane& plane, int cx, int cy, int r, int sign) {
    if (sign != 0) set_disc(plane, cx, cy, r, sign > 0 ? 255 : 0);
}

// Each corner square of side q keeps only what lies within q of the point q inside the corner.
void trim_corner(AlphaPlane& plane, int q, bool right, bool bottom) {
    // The squares lie in the corners of the whole plane, pad included, not in those of the cell.
    const int x0 = right ? std::max(0, plane.width - q) : 0;
    const int x1 = right ? plane.width : std::min(q, plane.width);
    const int y0 = bottom ? std::max(0, plane.height - q) : 0;
    const int y1 = bottom ? plane.height : std::min(q, plane.height);
    const int centre_x = right ? plane.width - q : q;
    const int centre_y = bottom ? plane.height - q : q;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const long long dx = x - centre_x, dy = y - centre_y;
            // A pixel at exactly q is cleared too. With q = 6 at the top left, (1, 1) gives 25 +
            // 25 = 50 against 36 and goes, while (2, 2) gives 32 and stays.
            if (dx * dx + dy * dy >= (long long)q * q) plane.at(x, y) = 0;
        }
    }
}

}  // namespace

eng::Image build_uniform_pad_piece_mask(const JigsawEdgeMap& edges, int piece_id, int cell_w, int cell_h, int pad,
                                        int radius, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    AlphaPlane plane{width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height), 0)};
    for (int y = std::max(0, pad); y < std::min(height, pad + cell_h); ++y) {
        for (int x = std::max(0, pad); x < std::min(width, pad + cell_w); ++x) plane.at(x, y) = 255;
    }
    // At least one column, so an empty grid cannot cause a division by zero below.
    const int cols = std::max(1, edges.grid().cols);
    const bool first_row = piece_id / cols == 0;
    const EdgeSigns signs = edges.signs_of(piece_id);
    const int cx = pad + nearest(cell_w / 2.0), cy = pad + nearest(cell_h / 2.0);
    // Where two discs overlap, the later edge decides the pixel, so left, right, top, bottom is
    // part of the result.
    apply_edge(plane, pad, cy, radius, signs.left);
    apply_edge(plane, pad + cell_w, cy, radius, signs.right);
    if (!first_row) apply_edge(plane, cx, pad, radius, signs.top);
    apply_edge(plane, cx, pad + cell_h, radius, signs.bottom);
    if (width > 1 && height > 1) {
        // The trim follows the knob radius but never drops below 6: a radius of 20 gives 11, one
        // of 5 gives 6.
        int q = std::max(6, nearest(0.55 * radius));
        // The first row keeps its top corners, and its bottom ones are trimmed as the cut trims them.
        if (first_row) q = std::clamp(q, 1, std::min(width, height));
        for (const bool bottom : {false, true}) {
            if (!bottom && first_row) continue;
            trim_corner(plane, q, false, bottom);
            trim_corner(plane, q, true, bottom);
        }
    }
    eng::Image mask = eng::Image::create(width, height);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = mask.ptrw() + std::size_t(y) * std::size_t(mask.bytes_per_line());
        for (int x = 0; x < width; ++x) {
            // Colour is white even where alpha is 0; only the fourth byte carries the shape.
            row[4 * x] = row[4 * x + 1] = row[4 * x + 2] = 255;
            row[4 * x + 3] = plane.at(x, y);
        }
    }
    return mask;
}

void apply_alpha_mask(eng::Image& image, const eng::Image& mask) {
    if (image.is_empty() || mask.is_empty()) return;
    if (image.get_format() != eng::Image::Format::RGBA8) image.convert(eng::Image::Format::RGBA8);
    // Only the shared top-left area is masked; image pixels beyond the mask keep their values.
    const int w = std::min(image.get_width(), mask.get_width());
    const int h = std::min(image.get_height(), mask.get_height());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The mask is a yes or no here: partial alpha leaves the pixel unchanged rather than
            // blending it.
            if (mask.get_pixel(x, y).a <= 0.0) image.set_pixel(x, y, eng::Color(0, 0, 0, 0));
        }
    }
}

}  // namespace game::board
